/*
 * Decodes MP3 packets with libmpg123 in feed mode. The output format is fixed to the declared rate
 * and channels in signed 16-bit. Each call feeds one packet and then drains every frame the
 * library can decode so far. If no handle could be made, every packet decodes to nothing.
 */
#include "swf/audio/mp3_frame_decoder.h"

#include <mpg123.h>

namespace swf {
namespace {

class cMpg123Decoder : public cMp3FrameDecoder {
public:
    cMpg123Decoder(int rate, int channels) : handle_(mpg123_new(nullptr, nullptr)) {
        // Without a handle, setup is skipped and Decode returns at once.
        if (!handle_) return;
        mpg123_param(handle_, MPG123_FLAGS, MPG123_QUIET, 0);
        // Clearing the accepted formats first leaves only the one set next, so output always has
        // the declared layout.
        mpg123_format_none(handle_);
        mpg123_format(handle_, rate, channels == 2 ? MPG123_STEREO : MPG123_MONO, MPG123_ENC_SIGNED_16);
        mpg123_open_feed(handle_);
    }
    ~cMpg123Decoder() override { mpg123_delete(handle_); }
    cMpg123Decoder(const cMpg123Decoder&) = delete;
    cMpg123Decoder& operator=(const cMpg123Decoder&) = delete;

    void Decode(const uint8_t* packet, size_t size, std::vector<int16_t>& out) override {
        if (!handle_ || mpg123_feed(handle_, packet, size) != MPG123_OK) return;
        for (;;) {
            off_t number = 0;
            unsigned char* audio = nullptr;
            size_t bytes = 0;
            const int result = mpg123_decode_frame(handle_, &number, &audio, &bytes);
            // The library reports the output format once before the first frame, and decoding is
            // simply retried.
            if (result == MPG123_NEW_FORMAT) continue;
            // Any other result, such as needing more input, ends the drain until the next packet.
            if (result != MPG123_OK) return;
            const int16_t* samples = reinterpret_cast<const int16_t*>(audio);
            // The bytes are 16-bit samples, so the sample count is half the byte count.
            out.insert(out.end(), samples, samples + bytes / 2);
        }
    }

private:
    mpg123_handle* handle_;
};

}  // namespace

std::unique_ptr<cMp3FrameDecoder> MakeMp3FrameDecoder(int rate, int channels) {
    return std::make_unique<cMpg123Decoder>(rate, channels);
}

}  // namespace swf
