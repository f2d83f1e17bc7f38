#include "swf/render/gradient_cache.h"

#include <cstdint>

namespace swf {
namespace {

// FNV-1a over 32-bit words, in 64 bits on every target.
uint64_t Mix(uint64_t hash, uint32_t value) { return (hash ^ value) * 0x100000001B3ull; }

size_t HashOf(const Gradient& gradient, const ColorTransform& t) {
    uint64_t hash = 0xCBF29CE484222325ull;
    hash = Mix(hash, uint32_t(gradient.interpolation));
    for (const GradientStop& stop : gradient.stops) {
        hash = Mix(hash, uint32_t(stop.ratio) | uint32_t(stop.color.r) << 8 | uint32_t(stop.color.g) << 16 |
                             uint32_t(stop.color.b) << 24);
        hash = Mix(hash, stop.color.a);
    }
    for (int32_t v : {t.rMult, t.gMult, t.bMult, t.aMult, t.rAdd, t.gAdd, t.bAdd, t.aAdd}) {
        hash = Mix(hash, uint32_t(v));
    }
    return size_t(hash);
}

bool SameStops(const std::vector<GradientStop>& a, const std::vector<GradientStop>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        const Rgba &x = a[i].color, &y = b[i].color;
        if (a[i].ratio != b[i].ratio || x.r != y.r || x.g != y.g || x.b != y.b || x.a != y.a) {
            return false;
        }
    }
    return true;
}

bool SameTransform(const ColorTransform& a, const ColorTransform& b) {
    return a.rMult == b.rMult && a.gMult == b.gMult && a.bMult == b.bMult && a.aMult == b.aMult &&
           a.rAdd == b.rAdd && a.gAdd == b.gAdd && a.bAdd == b.bAdd && a.aAdd == b.aAdd;
}

}  // namespace

const GradientTable& cGradientCache::Table(const Gradient& gradient, const ColorTransform& transform) {
    std::vector<size_t>& bucket = buckets_[HashOf(gradient, transform) % kBuckets];
    for (size_t index : bucket) {
        const Entry& entry = entries_[index];
        if (entry.interpolation == gradient.interpolation && SameTransform(entry.transform, transform) &&
            SameStops(entry.stops, gradient.stops)) {
            return *entry.table;
        }
    }
    auto table = std::make_unique<GradientTable>();
    BuildGradientTable(gradient, transform, *table);
    bucket.push_back(entries_.size());
    entries_.push_back({gradient.stops, gradient.interpolation, transform, std::move(table)});
    return *entries_.back().table;
}

void cGradientCache::Trim(size_t limit) {
    if (entries_.size() <= limit) {
        return;
    }
    entries_.clear();
    for (std::vector<size_t>& bucket : buckets_) {
        bucket.clear();
    }
}

}  // namespace swf
