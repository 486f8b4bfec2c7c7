/*
 * Keeps the registered sources in one list sorted by order, which Fill() walks from lowest to
 * highest.
 */
#include "engine/render/Overlay2D.h"

#include <algorithm>
#include <vector>

namespace {
struct Entry {
    int id;
    int order;
    Overlay2D::Source fill;
};
std::vector<Entry>& Sources() {
    static std::vector<Entry> sources;
    return sources;
}
int nextId = 1;
}  // namespace

int Overlay2D::Add(Source fill, int order) {
    auto& s = Sources();
    Entry e{nextId++, order, std::move(fill)};
    // Inserts after entries of equal order: with orders 0, 0, 5, a new 0 lands third.
    auto at = std::upper_bound(s.begin(), s.end(), order, [](int o, const Entry& x) { return o < x.order; });
    s.insert(at, std::move(e));
    return nextId - 1;
}

void Overlay2D::Remove(int id) {
    std::erase_if(Sources(), [id](const Entry& e) { return e.id == id; });
}

void Overlay2D::Fill(DrawList2D& list) {
    // A copy: a source may add or remove sources.
    std::vector<Entry> sources = Sources();
    // A source removed during this walk is still called this time; one added waits for the next
    // Fill().
    for (const Entry& e : sources)
        if (e.fill) e.fill(list);
}
