// The mixer's signal written to a WAV file (44.1 kHz, stereo, 16-bit) as the
// movie's clock moves: what swfplay's --wav writes.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "swf/audio/audio_output.h"
#include "swf/audio/mixer.h"

namespace swf {

class cWavFileOutput : public cAudioOutput {
public:
    // Throws std::runtime_error when the file cannot be created.
    cWavFileOutput(cMixer& mixer, const std::string& path);
    // Finishes the file if Finish was not called, quietly.
    ~cWavFileOutput() override;
    cWavFileOutput(const cWavFileOutput&) = delete;
    cWavFileOutput& operator=(const cWavFileOutput&) = delete;

    void Advance(size_t frames) override;
    // Writes the sizes into the head and closes the file; throws
    // std::runtime_error when any write failed.
    void Finish();

private:
    void WriteHead();

    cMixer& mixer_;
    std::string path_;
    std::ofstream file_;
    uint32_t dataBytes_ = 0;
    std::vector<int16_t> chunk_;
};

}  // namespace swf
