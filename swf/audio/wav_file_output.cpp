#include "swf/audio/wav_file_output.h"

#include <algorithm>
#include <stdexcept>

#include "swf/audio/voice.h"

namespace swf {
namespace {

constexpr uint32_t headBytes = 44;
constexpr uint32_t bytesPerFrame = 4;
// The RIFF sizes are 32-bit: the data stops growing before they overflow.
constexpr uint32_t maxDataBytes = 0xFFFFFFFFu - headBytes - 0xFFFFFu;

void Put16(std::string& out, uint32_t value) {
    out += char(value & 0xFF);
    out += char(value >> 8 & 0xFF);
}

void Put32(std::string& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

}  // namespace

cWavFileOutput::cWavFileOutput(cMixer& mixer, const std::string& path)
    : mixer_(mixer), path_(path), file_(path, std::ios::binary | std::ios::trunc) {
    if (!file_) throw std::runtime_error("Cannot create the sound file " + path);
    WriteHead();
}

cWavFileOutput::~cWavFileOutput() {
    try {
        if (file_.is_open()) Finish();
    } catch (const std::exception&) {
        // A destructor has no one to tell; Finish is the call that reports.
    }
}

//   "RIFF" size "WAVE", "fmt " 16: PCM 1, channels, rate, bytes per second,
//   bytes per frame, bits per sample; "data" size, then the samples.
void cWavFileOutput::WriteHead() {
    std::string head = "RIFF";
    Put32(head, headBytes - 8 + dataBytes_);
    head += "WAVEfmt ";
    Put32(head, 16);
    Put16(head, 1);
    Put16(head, 2);
    Put32(head, mixRate);
    Put32(head, mixRate * bytesPerFrame);
    Put16(head, bytesPerFrame);
    Put16(head, 16);
    head += "data";
    Put32(head, dataBytes_);
    file_.seekp(0);
    file_.write(head.data(), std::streamsize(head.size()));
}

void cWavFileOutput::Advance(size_t frames) {
    frames = std::min<size_t>(frames, (maxDataBytes - dataBytes_) / bytesPerFrame);
    chunk_.resize(frames * 2);
    mixer_.Mix(chunk_.data(), frames);
    std::string bytes;
    for (int16_t sample : chunk_) Put16(bytes, uint16_t(sample));
    file_.write(bytes.data(), std::streamsize(bytes.size()));
    dataBytes_ += uint32_t(bytes.size());
}

void cWavFileOutput::Finish() {
    WriteHead();
    file_.close();
    if (file_.fail()) throw std::runtime_error("Cannot write the sound file " + path_);
}

}  // namespace swf
