/*
 * Each playback override turns its arguments into text and appends one Call to calls_ through
 * record(), while callTexts() and count() read that log back. The music flag and both volumes are
 * updated beside the log, so the getters answer without adding entries. Clearing the log leaves
 * the flag, the volumes and the next effect id as they were.
 */
#include "engine/audio/recording_audio_backend.h"

#include <cstdio>

namespace engine {
namespace {

// "%g" keeps six significant digits and drops trailing zeros, so 1.0f becomes "1" and 0.1f becomes
// "0.1". Expected texts must be written in that form.
std::string num(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
  return buffer;
}
std::string flag(bool b) { return b ? "1" : "0"; }

}  // namespace

std::string RecordingAudioBackend::Call::toString() const {
  std::string out = name + "(";
  for (size_t i = 0; i < args.size(); ++i) out += (i ? ", " : "") + args[i];
  return out + ")";
}

std::vector<std::string> RecordingAudioBackend::callTexts() const {
  std::vector<std::string> out;
  for (const auto& c : calls_) out.push_back(c.toString());
  return out;
}

int RecordingAudioBackend::count(const std::string& name) const {
  int n = 0;
  // The comparison adds 1 for an exact, case-sensitive match and 0 otherwise.
  for (const auto& c : calls_) n += c.name == name;
  return n;
}

void RecordingAudioBackend::record(const char* name, std::vector<std::string> args) {
  calls_.push_back(Call{name, std::move(args)});
}

void RecordingAudioBackend::playBackgroundMusic(const std::string& file, bool loop) {
  musicPlaying_ = true;
  record("playBackgroundMusic", {file, flag(loop)});
}
void RecordingAudioBackend::stopBackgroundMusic(bool releaseData) {
  musicPlaying_ = false;
  record("stopBackgroundMusic", {flag(releaseData)});
}
void RecordingAudioBackend::pauseBackgroundMusic() { record("pauseBackgroundMusic"); }
void RecordingAudioBackend::resumeBackgroundMusic() { record("resumeBackgroundMusic"); }
void RecordingAudioBackend::setBackgroundMusicVolume(float volume) {
  musicVolume_ = volume;
  record("setBackgroundMusicVolume", {num(volume)});
}
unsigned RecordingAudioBackend::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
  record("playEffect", {file, flag(loop), num(pitch), num(pan), num(gain)});
  // Ids count up from 1 and are not part of the logged text, so the first effect gets 1 and the
  // second gets 2.
  return nextEffectId_++;
}
void RecordingAudioBackend::stopEffect(unsigned id) { record("stopEffect", {std::to_string(id)}); }
void RecordingAudioBackend::preloadEffect(const std::string& file) { record("preloadEffect", {file}); }
void RecordingAudioBackend::unloadEffect(const std::string& file) { record("unloadEffect", {file}); }
void RecordingAudioBackend::stopAllEffects() { record("stopAllEffects"); }
void RecordingAudioBackend::pauseAllEffects() { record("pauseAllEffects"); }
void RecordingAudioBackend::resumeAllEffects() { record("resumeAllEffects"); }
void RecordingAudioBackend::setEffectsVolume(float volume) {
  effectsVolume_ = volume;
  record("setEffectsVolume", {num(volume)});
}

}  // namespace engine
