// waveOut with a few short buffers: the first is queued as the device opens,
// so sound starts within one buffer (23 ms), and all of them together
// (93 ms) cover a late wake-up of the feeding thread. The thread waits on
// the event that waveOut signals when a buffer comes back, refills it from
// the mixer and queues it again.
#include "swf/audio/sound_device.h"

#include <windows.h>
#include <mmsystem.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

#include "swf/audio/silent_output.h"

namespace swf {
namespace {

constexpr size_t bufferCount = 4;
constexpr size_t framesPerBuffer = 1024;

class cWaveOutDevice : public cAudioOutput {
public:
    cWaveOutDevice(cMixer& mixer, HWAVEOUT device, HANDLE bufferDone);
    ~cWaveOutDevice() override;
    cWaveOutDevice(const cWaveOutDevice&) = delete;
    cWaveOutDevice& operator=(const cWaveOutDevice&) = delete;

    void Advance(size_t) override {}
    bool HasOwnClock() const override { return true; }

private:
    void Queue(size_t buffer);
    void Feed();

    cMixer& mixer_;
    HWAVEOUT device_;
    HANDLE bufferDone_;
    std::array<WAVEHDR, bufferCount> headers_{};
    std::array<std::vector<int16_t>, bufferCount> samples_;
    std::atomic<bool> stopping_{false};
    std::thread feeder_;
};

cWaveOutDevice::cWaveOutDevice(cMixer& mixer, HWAVEOUT device, HANDLE bufferDone)
    : mixer_(mixer), device_(device), bufferDone_(bufferDone) {
    for (size_t i = 0; i < bufferCount; ++i) {
        samples_[i].resize(framesPerBuffer * 2);
        headers_[i].lpData = reinterpret_cast<LPSTR>(samples_[i].data());
        headers_[i].dwBufferLength = DWORD(samples_[i].size() * sizeof(int16_t));
        waveOutPrepareHeader(device_, &headers_[i], sizeof(WAVEHDR));
        Queue(i);
    }
    feeder_ = std::thread([this] { Feed(); });
}

// Reset first: it returns every queued buffer at once, so the sound stops
// now rather than when the queue has played out.
cWaveOutDevice::~cWaveOutDevice() {
    stopping_ = true;
    SetEvent(bufferDone_);
    feeder_.join();
    waveOutReset(device_);
    for (WAVEHDR& header : headers_) waveOutUnprepareHeader(device_, &header, sizeof(WAVEHDR));
    waveOutClose(device_);
    CloseHandle(bufferDone_);
}

void cWaveOutDevice::Queue(size_t buffer) {
    mixer_.Mix(samples_[buffer].data(), framesPerBuffer);
    waveOutWrite(device_, &headers_[buffer], sizeof(WAVEHDR));
}

void cWaveOutDevice::Feed() {
    while (!stopping_) {
        WaitForSingleObject(bufferDone_, INFINITE);
        for (size_t i = 0; i < bufferCount && !stopping_; ++i) {
            if (headers_[i].dwFlags & WHDR_DONE) Queue(i);
        }
    }
}

}  // namespace

std::unique_ptr<cAudioOutput> OpenSoundDevice(cMixer& mixer, std::string& problem) {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = mixRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 4;
    format.nAvgBytesPerSec = mixRate * 4;
    HANDLE bufferDone = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    HWAVEOUT device = nullptr;
    const MMRESULT result = bufferDone ? waveOutOpen(&device, WAVE_MAPPER, &format, DWORD_PTR(bufferDone), 0, CALLBACK_EVENT)
                                       : MMRESULT(MMSYSERR_NOMEM);
    if (result == MMSYSERR_NOERROR) return std::make_unique<cWaveOutDevice>(mixer, device, bufferDone);
    if (bufferDone) CloseHandle(bufferDone);
    problem = "OpenSoundDevice - waveOutOpen failed with " + std::to_string(result) + ": no sound device; playing silently.";
    return std::make_unique<cSilentOutput>(mixer);
}

}  // namespace swf
