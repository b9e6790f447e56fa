// Loading a value file of 10,000 entries into the script store, beside a bare SAX
// parse of the same file with an empty delegator (the reader's own cost is the
// difference). The file is generated into a temporary folder at start.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "GameLib/Game/Script/ScriptData.h"
#include "GameLib/Game/Script/ScriptXMLparse.h"
#include "engine/core/log.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/sax_parser.h"

namespace {

// Divided evenly over the five value types, 2000 entries each.
const int kEntries = 10000;

// The entry number picks the type: 6 gives a float "6.5", 8 a point "8 360". Keys are numbered
// through, so none occurs twice.
std::string makeValueFile() {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Values>\n";
  for (int i = 0; i < kEntries; ++i) {
    std::string key = "Key" + std::to_string(i);
    switch (i % 5) {
      case 0: xml += "  <ScriptValueInt Key=\"" + key + "\" Value=\"" + std::to_string(i) + "\"/>\n"; break;
      case 1: xml += "  <ScriptValueFloat Key=\"" + key + "\" Value=\"" + std::to_string(i) + ".5\"/>\n"; break;
      case 2: xml += "  <ScriptValueStr Key=\"" + key + "\" Value=\"文字 # text " + std::to_string(i) + "\"/>\n"; break;
      case 3: xml += "  <ScriptValuePoint Key=\"" + key + "\" Value=\"" + std::to_string(i) + " 360\"/>\n"; break;
      default: xml += "  <ScriptValueSize Key=\"" + key + "\" Value=\"80 " + std::to_string(i) + "\"/>\n"; break;
    }
  }
  return xml + "</Values>\n";
}

// Owns the generated file: the constructor writes it and the destructor removes the whole folder.
// The process id in the folder name keeps runs at the same time apart.
struct TempValueFile {
  TempValueFile() {
    dir = std::filesystem::temp_directory_path() / ("kiv_bench_script_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    path = (dir / "values.xml").string();
    std::string xml = makeValueFile();
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
      std::fwrite(xml.data(), 1, xml.size(), f);
      std::fclose(f);
    }
  }
  ~TempValueFile() { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
  std::string path;
};

// Created by whichever benchmark asks first and shared by both; the folder goes when the program
// ends normally. Callers fetch the path before their loop, so generating the file is not timed.
const TempValueFile& valueFile() {
  static TempValueFile file;
  return file;
}

class EmptyDelegator : public engine::SAXDelegator {
 public:
  void startElement(void*, const char*, const char**) override {}
  void endElement(void*, const char*) override {}
};

void BM_LoadValueFile(benchmark::State& state) {
  const std::string& path = valueFile().path;
  for (auto _ : state) {
    // Each load starts from an empty store. Dropping the previous round's entries is therefore
    // part of the measured time.
    ScriptDataManager::clear();
    ScriptXMLparse reader(path);
    benchmark::DoNotOptimize(reader.ok());
  }
  // The store keeps a separate list for each type, so the sum covers all five. A complete load
  // shows 10000; a smaller number means that entries were not stored.
  state.counters["entries"] = static_cast<double>(ScriptDataManager::S_LIST<int>().size() +
                                                  ScriptDataManager::S_LIST<float>().size() +
                                                  ScriptDataManager::S_LIST<std::string>().size() +
                                                  ScriptDataManager::S_LIST<engine::Vec2>().size() +
                                                  ScriptDataManager::S_LIST<engine::Size>().size());
}
BENCHMARK(BM_LoadValueFile)->Unit(benchmark::kMillisecond);

void BM_BareSaxParse(benchmark::State& state) {
  const std::string& path = valueFile().path;
  EmptyDelegator delegator;
  for (auto _ : state) {
    // A new parser each round puts its set-up into the time; the delegator holds no state and is
    // reused.
    engine::SAXParser parser;
    parser.init("UTF-8");
    parser.setDelegator(&delegator);
    benchmark::DoNotOptimize(parser.parse(path));
  }
}
BENCHMARK(BM_BareSaxParse)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
