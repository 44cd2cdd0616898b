// make_sounds DIR: writes the game's synthesised clips as DIR/<name>.wav (content/sounds).

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/sounds/SoundSynth.h"

// Returns 2 on bad usage and 1 at the first clip that cannot be written; clips before it stay on
// disk.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: make_sounds DIR\n", stderr);
    return 2;
  }
  std::filesystem::path dir = argv[1];
  std::error_code ec;
  // The error is not checked here, because an unusable folder shows up when the first file fails
  // to open.
  std::filesystem::create_directories(dir, ec);
  for (const auto& clip : sounds::SynthesiseAll()) {
    auto bytes = sounds::EncodeWav(clip.samples);
    auto file = dir / (clip.name + ".wav");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "make_sounds: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
