// Where shared objects are kept between runs. The player picks the store;
// the SharedObject class only names what it keeps, and the name never
// reaches a file system unchanged: StoredFileName makes it safe.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace swf {

class cSharedObjectStore {
public:
    virtual ~cSharedObjectStore() = default;
    // False when nothing is kept under `key`.
    virtual bool Read(const std::string& key, std::vector<uint8_t>& bytes) = 0;
    virtual bool Write(const std::string& key, const std::vector<uint8_t>& bytes) = 0;
    virtual void Remove(const std::string& key) = 0;

    // A movie's file may not grow without end on the user's disk.
    static constexpr size_t kMaxBytes = 1 << 20;
};

// Kept for as long as the player lives: a run without a folder.
class cMemorySharedObjectStore final : public cSharedObjectStore {
public:
    bool Read(const std::string& key, std::vector<uint8_t>& bytes) override;
    bool Write(const std::string& key, const std::vector<uint8_t>& bytes) override;
    void Remove(const std::string& key) override { kept_.erase(key); }

private:
    std::map<std::string, std::vector<uint8_t>> kept_;
};

// One file a shared object in `folder` (UTF-8), which is made when first written.
class cFolderSharedObjectStore final : public cSharedObjectStore {
public:
    explicit cFolderSharedObjectStore(std::string folder) : folder_(std::move(folder)) {}
    bool Read(const std::string& key, std::vector<uint8_t>& bytes) override;
    bool Write(const std::string& key, const std::vector<uint8_t>& bytes) override;
    void Remove(const std::string& key) override;

private:
    std::string PathOf(const std::string& key) const;
    std::string folder_;
};

// A plain file name for any key: its letters and digits (at most 40), then
// a hash of the whole key, so that no two keys meet and no key climbs out
// of the folder.
std::string StoredFileName(const std::string& key);

}  // namespace swf
