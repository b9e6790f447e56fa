#!/usr/bin/env python3
"""Writes seed inputs of fuzz_voice_clip into a folder (default voice_seeds).

Clips: the magic alone, one frame of every frame type, a frame cut short, a wrong
magic, a run of speech frames. WAV files: mono and stereo 16-bit PCM, an extra chunk
before the format, a data size of zero, 8-bit and float formats.
"""
import os
import struct
import sys

MAGIC = b'#!AMR\n'
PAYLOAD = [12, 13, 15, 17, 19, 20, 26, 31, 5, 6, 5, 5, 0, 0, 0, 0]


def frame(kind, fill=0x5A):
    return bytes([(kind << 3) | 0x04]) + bytes([fill]) * PAYLOAD[kind]


def wav(fmt, channels, rate, bits, samples, extra=b'', data_size=None):
    body = b''.join(struct.pack('<h', s) for s in samples)
    size = len(body) if data_size is None else data_size
    fmt_chunk = b'fmt ' + struct.pack('<IHHIIHH', 16, fmt, channels, rate, rate * channels * bits // 8,
                                      channels * bits // 8, bits)
    riff = b'WAVE' + extra + fmt_chunk + b'data' + struct.pack('<I', size) + body
    return b'RIFF' + struct.pack('<I', len(riff)) + riff


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else 'voice_seeds'
    os.makedirs(out, exist_ok=True)
    tone = [int(8000 * ((i % 40) - 20) / 20) for i in range(800)]
    seeds = {
        'magic_only': MAGIC,
        'every_type': MAGIC + b''.join(frame(k) for k in range(16)),
        'cut_frame': MAGIC + frame(7) + frame(7)[:10],
        'wrong_magic': b'#!AMX\n' + frame(2),
        'speech_run': MAGIC + b''.join(frame(2, i) for i in range(50)),
        'wav_mono': wav(1, 1, 8000, 16, tone),
        'wav_stereo': wav(1, 2, 8000, 16, tone),
        'wav_extra_chunk': wav(1, 1, 11025, 16, tone, extra=b'LIST' + struct.pack('<I', 3) + b'abc\0'),
        'wav_zero_size': wav(1, 1, 8000, 16, tone, data_size=0),
        'wav_8bit': wav(1, 1, 8000, 8, tone[:100]),
        'wav_float': wav(3, 1, 8000, 32, tone[:100]),
    }
    for name, data in seeds.items():
        with open(os.path.join(out, name), 'wb') as f:
            f.write(data)


if __name__ == '__main__':
    main()
