// ID3v2 text frames as loadSound hands them to Sound.id3: both versions'
// frame sizes, the four text encodings, comments past their description,
// and tags that lie about their sizes.
#include "swf/audio/id3_tag.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Appends the string's bytes as they are, embedded NULs included.
void Append(Bytes& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }

// Sync-safe sizes carry 7 bits in each of 4 big-endian bytes, so 200 becomes 0, 0, 1, 0x48.
// Otherwise the size is a plain big-endian 32-bit value.
Bytes SizeBytes(uint32_t size, bool syncSafe) {
    if (syncSafe) return {uint8_t(size >> 21 & 0x7F), uint8_t(size >> 14 & 0x7F), uint8_t(size >> 7 & 0x7F), uint8_t(size & 0x7F)};
    return {uint8_t(size >> 24), uint8_t(size >> 16), uint8_t(size >> 8), uint8_t(size)};
}

struct Frame {
    std::string id;
    Bytes body;
};

// A tag of `version` (3 or 4) holding the frames, followed by a little audio.
Bytes Tag(int version, const std::vector<Frame>& frames, uint32_t declaredSize = 0) {
    Bytes body;
    for (const Frame& frame : frames) {
        // Each frame head is 4 id bytes, 4 size bytes and 2 flag bytes left zero, 10 bytes in all.
        // Only version 4 writes its frame sizes sync-safe.
        Append(body, frame.id);
        const Bytes size = SizeBytes(uint32_t(frame.body.size()), version == 4);
        body.insert(body.end(), size.begin(), size.end());
        body.insert(body.end(), {0, 0});
        body.insert(body.end(), frame.body.begin(), frame.body.end());
    }
    // The tag head is "ID3", the major version, revision 0 and flags 0, then a sync-safe size that
    // leaves out these 10 bytes. A non-zero declaredSize replaces the real size.
    Bytes tag = {'I', 'D', '3', uint8_t(version), 0, 0};
    const Bytes size = SizeBytes(declaredSize ? declaredSize : uint32_t(body.size()), true);
    tag.insert(tag.end(), size.begin(), size.end());
    tag.insert(tag.end(), body.begin(), body.end());
    tag.insert(tag.end(), {0xFF, 0xFB, 0x90, 0x00});
    return tag;
}

// A text frame body is the encoding byte followed by the text bytes as given, with no terminator
// added.
Bytes Text(uint8_t encoding, const Bytes& text) {
    Bytes body = {encoding};
    body.insert(body.end(), text.begin(), text.end());
    return body;
}

Bytes Latin1(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Gives the text of the first frame with this id, or a marker text that no frame here holds, so a
// missing frame fails the comparison visibly.
std::u32string Only(const std::vector<swf::Id3Frame>& frames, const std::string& id) {
    for (const swf::Id3Frame& frame : frames) {
        if (frame.id == id) return frame.text;
    }
    return U"(missing)";
}

TEST(Id3Tag, ReadsTextInEveryEncodingOfBothVersions) {
    // A byte-order mark, then little-endian units ending in a surrogate pair and a two-byte
    // terminator.
    const Bytes utf16Le = {0xFF, 0xFE, 'H', 0, 0xE9, 0, 0x3D, 0xD8, 0x00, 0xDE, 0, 0};  // "Hé😀"
    const Bytes utf16Be = {0xFE, 0xFF, 0, 'H', 0, 0xE9};
    // Encoding 2 carries no byte-order mark and is read big-endian.
    const Bytes utf16NoBom = {0, 'H', 0, 0xE9};
    const struct {
        uint8_t encoding;
        Bytes text;
        std::u32string expected;
    } cases[] = {
        {0, {'H', 0xE9, 0, 'x'}, U"H\u00e9"},  // Latin-1, up to its terminator
        {1, utf16Le, U"H\u00e9\U0001F600"},
        {1, utf16Be, U"H\u00e9"},
        {2, utf16NoBom, U"H\u00e9"},
        {3, {'H', 0xC3, 0xA9}, U"H\u00e9"},
        {3, {'H', 0xE9}, U"H\u00e9"},  // not UTF-8 after all: read as Latin-1
    };
    // Every case runs in both versions, which differ here only in how frame sizes are written.
    for (int version : {3, 4}) {
        for (const auto& c : cases) {
            const Bytes file = Tag(version, {{"TIT2", Text(c.encoding, c.text)}});
            const auto frames = swf::ReadId3Frames(file.data(), file.size());
            ASSERT_EQ(frames.size(), 1u) << version << " " << int(c.encoding);
            EXPECT_EQ(frames[0].text, c.expected) << version << " " << int(c.encoding);
        }
    }
}

TEST(Id3Tag, KeepsTextFramesAndCommentsInOrder) {
    // A COMM body is the encoding, three language bytes, a terminated description, then the text.
    // Only the text after the description is kept.
    Bytes comment = {0, 'e', 'n', 'g'};
    Append(comment, std::string("Desc") + '\0' + "Said");
    // The same in UTF-16: each part has its own byte-order mark, and the description ends with two
    // zero bytes.
    Bytes wideComment = {1, 'e', 'n', 'g', 0xFF, 0xFE, 'D', 0, 0, 0, 0xFF, 0xFE, 'W', 0};
    const Bytes file = Tag(3, {{"TPE1", Text(0, Latin1("Artist"))},
                               {"COMM", comment},
                               {"WOAR", Latin1("http://example.com")},
                               {"TXXX", Text(0, Latin1("user"))},
                               {"COMM", wideComment},
                               {"TYER", Text(0, Latin1("2001"))}});
    const auto frames = swf::ReadId3Frames(file.data(), file.size());
    std::vector<std::string> ids;
    for (const auto& frame : frames) ids.push_back(frame.id);
    // The link frame WOAR and TXXX are dropped, while the others keep their order. The ids are
    // compared before the ASSERT, so a wrong list is printed whole.
    EXPECT_EQ(ids, (std::vector<std::string>{"TPE1", "COMM", "COMM", "TYER"}));
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[1].text, U"Said");
    EXPECT_EQ(frames[2].text, U"W");
}

TEST(Id3Tag, DamagedTagsEndTheListWhereTheDamageStarts) {
    const Frame good{"TALB", Text(0, Latin1("Album"))};
    Bytes lying = Tag(3, {good, {"TIT2", Text(0, Latin1("Title"))}});
    // Offset 33 is the low byte of the second frame's plain size: 10 bytes of tag head, 10 of
    // frame head, 6 of "Album" body, 4 of id, then 3 into the size. 0x7F asks for 127 bytes where
    // only 6 remain.
    lying[10 + 10 + 6 + 4 + 3] = 0x7F;  // the second frame claims far more than the tag holds
    // 0x0FFFFFFF is the largest 28-bit sync-safe size. Dropping the 4 trailing audio bytes leaves
    // the file ending right after the frame.
    Bytes longTag = Tag(4, {good}, 0x0FFFFFFF);  // the tag claims more than the file holds
    longTag.resize(longTag.size() - 4);
    Bytes extended = Tag(3, {good});
    // Flag byte 0x40 announces an extended header. Its size overwrites the first frame's id at
    // bytes 10 to 13, and no frame is expected.
    extended[5] = 0x40;  // an extended header whose size runs past everything
    extended[10] = extended[11] = extended[12] = extended[13] = 0xFF;
    // Major version 2, with 3-letter ids and 3-byte sizes; no frames are expected from it.
    const Bytes oldVersion = {'I', 'D', '3', 2, 0, 0, 0, 0, 0, 9, 'T', 'T', '2', 0, 0, 3, 0, 'A', 'B'};
    // Shorter than the 10-byte tag head.
    const Bytes cut = {'I', 'D', '3', 3};
    const struct {
        const char* what;
        Bytes file;
        size_t frames;
    } cases[] = {
        {"a frame past the tag", lying, 1},
        {"a tag past the file", longTag, 1},
        {"an extended header past the tag", extended, 0},
        {"version 2.2", oldVersion, 0},
        {"a cut head", cut, 0},
    };
    for (const auto& c : cases) {
        const auto frames = swf::ReadId3Frames(c.file.data(), c.file.size());
        EXPECT_EQ(frames.size(), c.frames) << c.what;
        // The surviving frame is checked only when the count matched, so a wrong count does not
        // add a second failure.
        if (c.frames == 1 && !frames.empty()) {
            EXPECT_EQ(Only(frames, "TALB"), U"Album") << c.what;
        }
    }
}

}  // namespace
