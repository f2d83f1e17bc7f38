// MP3 through the system's MPEG Layer-3 codec, found by the Audio Compression
// Manager (on every Windows, and in Wine), so the player carries no codec of
// its own. The stream opens on the first packet, whose size the codec takes
// as the block size, and then converts one packet per call.
#include "swf/audio/mp3_frame_decoder.h"

#include <windows.h>
// Before the codec headers, which lean on it.
#include <mmsystem.h>
#include <mmreg.h>
#include <msacm.h>

#include "swf/audio/mp3_frame.h"

namespace swf {
namespace {

// Room for the codec to hand back a few packets it held, should it do so.
constexpr size_t outputFrames = 8 * 1152;

class cAcmMp3Decoder : public cMp3FrameDecoder {
public:
    cAcmMp3Decoder(int rate, int channels) : rate_(rate), channels_(channels), output_(outputFrames * size_t(channels)) {}
    ~cAcmMp3Decoder() override {
        if (stream_) acmStreamClose(stream_, 0);
    }
    cAcmMp3Decoder(const cAcmMp3Decoder&) = delete;
    cAcmMp3Decoder& operator=(const cAcmMp3Decoder&) = delete;

    void Decode(const uint8_t* packet, size_t size, std::vector<int16_t>& out) override {
        if (failed_ || (!stream_ && !Open(packet, size))) return;
        ACMSTREAMHEADER header{};
        header.cbStruct = sizeof header;
        header.pbSrc = const_cast<BYTE*>(packet);
        header.cbSrcLength = DWORD(size);
        header.pbDst = reinterpret_cast<BYTE*>(output_.data());
        header.cbDstLength = DWORD(output_.size() * sizeof(int16_t));
        if (acmStreamPrepareHeader(stream_, &header, 0) != MMSYSERR_NOERROR) return;
        const DWORD flags = ACM_STREAMCONVERTF_BLOCKALIGN | (started_ ? 0 : ACM_STREAMCONVERTF_START);
        if (acmStreamConvert(stream_, &header, flags) == MMSYSERR_NOERROR) {
            started_ = true;
            out.insert(out.end(), output_.begin(), output_.begin() + header.cbDstLengthUsed / sizeof(int16_t));
        }
        acmStreamUnprepareHeader(stream_, &header, 0);
    }

private:
    bool Open(const uint8_t* packet, size_t size) {
        const std::optional<Mp3FrameHeader> head = ReadMp3FrameHeader(packet);
        MPEGLAYER3WAVEFORMAT in{};
        in.wfx.wFormatTag = WAVE_FORMAT_MPEGLAYER3;
        in.wfx.nChannels = WORD(channels_);
        in.wfx.nSamplesPerSec = DWORD(rate_);
        in.wfx.nAvgBytesPerSec = DWORD(size * size_t(rate_) / size_t(head->framesPerPacket));
        in.wfx.nBlockAlign = 1;
        in.wfx.cbSize = MPEGLAYER3_WFX_EXTRA_BYTES;
        in.wID = MPEGLAYER3_ID_MPEG;
        in.fdwFlags = MPEGLAYER3_FLAG_PADDING_OFF;
        in.nBlockSize = WORD(size);
        in.nFramesPerBlock = 1;
        WAVEFORMATEX pcm{};
        pcm.wFormatTag = WAVE_FORMAT_PCM;
        pcm.nChannels = WORD(channels_);
        pcm.nSamplesPerSec = DWORD(rate_);
        pcm.wBitsPerSample = 16;
        pcm.nBlockAlign = WORD(2 * channels_);
        pcm.nAvgBytesPerSec = DWORD(rate_) * pcm.nBlockAlign;
        failed_ = acmStreamOpen(&stream_, nullptr, &in.wfx, &pcm, nullptr, 0, 0, ACM_STREAMOPENF_NONREALTIME) != MMSYSERR_NOERROR;
        if (failed_) stream_ = nullptr;
        return !failed_;
    }

    int rate_;
    int channels_;
    std::vector<int16_t> output_;
    HACMSTREAM stream_ = nullptr;
    bool started_ = false;
    bool failed_ = false;  // no codec: every packet decodes to nothing
};

}  // namespace

std::unique_ptr<cMp3FrameDecoder> MakeMp3FrameDecoder(int rate, int channels) {
    return std::make_unique<cAcmMp3Decoder>(rate, channels);
}

}  // namespace swf
