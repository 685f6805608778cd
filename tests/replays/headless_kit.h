// The real kit, headless, over the build's asset pack (OSTRAVIK_TEST_DATA),
// with every draw fixed by seed 7; null when the test runs without the pack.
#pragma once

#include <cstdlib>
#include <memory>

#include "platform/kit_options.h"

namespace ostravik {

inline KitOptions HeadlessOptionsUnderSeed7(const char* data) {
  KitOptions options;
  options.asset_root = data;
  options.headless = true;
  options.seed = 7;
  return options;
}

inline std::unique_ptr<Kit> HeadlessKitUnderSeed7() {
  const char* data = std::getenv("OSTRAVIK_TEST_DATA");
  if (data == nullptr) return nullptr;
  return MakeSdlKit(HeadlessOptionsUnderSeed7(data));
}

}  // namespace ostravik
