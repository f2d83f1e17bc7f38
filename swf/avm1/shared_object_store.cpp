#include "swf/avm1/shared_object_store.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace swf {

namespace {

uint64_t Fnv1a(const std::string& text) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

bool IsPlain(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }

std::filesystem::path Utf8Path(const std::string& text) {
    return std::filesystem::u8path(text);
}

}  // namespace

std::string StoredFileName(const std::string& key) {
    std::string name;
    for (char c : key) {
        if (name.size() == 40) break;
        if (IsPlain(c)) name += c;
    }
    char hash[24];
    std::snprintf(hash, sizeof hash, "-%016llx", static_cast<unsigned long long>(Fnv1a(key)));
    return name + hash + ".sol";
}

bool cMemorySharedObjectStore::Read(const std::string& key, std::vector<uint8_t>& bytes) {
    auto found = kept_.find(key);
    if (found == kept_.end()) return false;
    bytes = found->second;
    return true;
}

bool cMemorySharedObjectStore::Write(const std::string& key, const std::vector<uint8_t>& bytes) {
    if (bytes.size() > kMaxBytes) return false;
    kept_[key] = bytes;
    return true;
}

std::string cFolderSharedObjectStore::PathOf(const std::string& key) const {
    return (Utf8Path(folder_) / StoredFileName(key)).u8string();
}

bool cFolderSharedObjectStore::Read(const std::string& key, std::vector<uint8_t>& bytes) {
    std::ifstream in(Utf8Path(PathOf(key)), std::ios::binary);
    if (!in) return false;
    bytes.clear();
    char chunk[4096];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        bytes.insert(bytes.end(), chunk, chunk + in.gcount());
        if (bytes.size() > kMaxBytes) return false;
    }
    return true;
}

// Written beside and renamed over the old file: a crash mid-write keeps the old scores.
bool cFolderSharedObjectStore::Write(const std::string& key, const std::vector<uint8_t>& bytes) {
    if (bytes.size() > kMaxBytes) return false;
    std::error_code error;
    std::filesystem::create_directories(Utf8Path(folder_), error);
    const std::filesystem::path target = Utf8Path(PathOf(key));
    std::filesystem::path temporary = target;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, target, error);
    if (!error) return true;
    std::filesystem::remove(temporary, error);
    return false;
}

void cFolderSharedObjectStore::Remove(const std::string& key) {
    std::error_code error;
    std::filesystem::remove(Utf8Path(PathOf(key)), error);
}

}  // namespace swf
