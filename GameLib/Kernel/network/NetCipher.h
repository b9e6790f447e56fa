// The client's process-wide cipher constants, read from the file named by the
// deployment setting "CipherFile" (default "config/cipher.json"). Start-up calls
// loadNetCipher(); a missing or malformed file is an error line and false. The socket
// engine loads them on its first connect when start-up has not.
#pragma once

#include <string>

#include "GameLib/Kernel/network/codec/CipherConstants.h"

// Loads the constants from the setting's file; false (and an error line) on failure.
bool loadNetCipher();
// Loads them from a given file (tests, tools).
bool loadNetCipherFile(const std::string& path);
bool isNetCipherLoaded();
// The shared constants (all zero until loaded).
const CipherConstants& netCipher();
