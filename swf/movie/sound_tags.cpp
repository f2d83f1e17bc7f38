// Sound tags: DefineSound decoded into a character, StartSound/StartSound2
// recorded on their frame, and a timeline's stream sound (its head, then a
// block per frame) decoded into the frames in order.
#include "swf/audio/event_sound.h"
#include "swf/movie/tag_loaders.h"

namespace swf {
namespace {

// SOUNDINFO: a flags byte (bits 5 stop, 4 no multiple, 3 envelope, 2 loops,
// 1 out point, 0 in point), then the fields it announces in that order
// from the lowest bit: in point, out point (32 bits each), loop count
// (16 bits), envelope (a count byte, then 32-bit position, 16-bit left and
// right levels per point).
cSoundInfo ReadSoundInfo(cReader& body) {
    const uint8_t flags = body.U8();
    cSoundInfo info;
    info.stop = (flags & 0x20) != 0;
    info.noMultiple = (flags & 0x10) != 0;
    if (flags & 0x01) info.inPoint44 = body.U32();
    if (flags & 0x02) info.outPoint44 = body.U32();
    if (flags & 0x04) info.loops = body.U16();
    if (flags & 0x08) {
        const uint8_t count = body.U8();
        body.CheckCount(count, 8);
        for (int i = 0; i < count; ++i) {
            EnvelopePoint point;
            point.position44 = body.U32();
            point.left = body.U16();
            point.right = body.U16();
            info.envelope.push_back(point);
        }
    }
    return info;
}

constexpr const char* otherCodecs = "sound in a codec other than uncompressed, ADPCM or MP3";

}  // namespace

void LoadDefineSound(cLoadContext& context, cReader& body) {
    const uint16_t id = body.U16();
    const SoundFormat format = ReadSoundFormat(body.U8());
    const uint32_t sampleCount = body.U32();
    const size_t size = body.Remaining();
    SoundRef sound = DecodeEventSound(format, sampleCount, body.Bytes(size), size);
    if (!sound) {
        context.NoteUnsupported(otherCodecs);
        return;
    }
    auto character = std::make_shared<SoundCharacter>();
    character->sound = std::move(sound);
    context.Define(id, std::move(character));
}

void LoadStartSound(cLoadContext& context, cReader& body) {
    SoundStart start;
    start.sound = body.U16();
    start.info = ReadSoundInfo(body);
    context.frame.sounds.push_back(std::move(start));
}

// The button's id, then for each transition a sound id and, when it is
// not 0, the sound info. A button defined later or never is no matter: the
// sounds are looked up when the button plays them.
void LoadDefineButtonSound(cLoadContext& context, cReader& body) {
    ButtonSounds& sounds = context.movie.buttonSounds[body.U16()];
    for (SoundStart& start : sounds) {
        start.sound = body.U16();
        if (start.sound != 0) start.info = ReadSoundInfo(body);
    }
}

void LoadStartSound2(cLoadContext& context, cReader& body) {
    SoundStart start;
    start.className = body.CString();
    start.info = ReadSoundInfo(body);
    context.frame.sounds.push_back(std::move(start));
}

// SoundStreamHead and SoundStreamHead2 read alike: the player's preferred
// playback format (not needed: the mixer takes any), the stream's format,
// then counts that the mixer's clock makes unneeded.
void LoadSoundStreamHead(cLoadContext& context, cReader& body) {
    body.U8();
    const SoundFormat format = ReadSoundFormat(body.U8());
    context.stream = std::make_unique<cStreamDecoder>(format);
    if (!context.stream->Playable()) {
        context.NoteUnsupported(otherCodecs);
        context.stream.reset();
        return;
    }
    context.timeline->stream = StreamHead{format.rate, format.Channels()};
}

// A block without a head before it has no format: it is passed over.
void LoadSoundStreamBlock(cLoadContext& context, cReader& body) {
    if (!context.stream) return;
    const size_t size = body.Remaining();
    const std::vector<int16_t> samples = context.stream->DecodeBlock(body.Bytes(size), size);
    std::vector<int16_t>& frame = context.frame.streamSamples;
    frame.insert(frame.end(), samples.begin(), samples.end());
}

}  // namespace swf
