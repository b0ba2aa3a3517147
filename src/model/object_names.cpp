// The lookup of an object's common name in its generation's table.
#include "model/object_names.h"

#include <algorithm>

const ObjectName* objectNameOf(int32_t generation, int64_t objectId) {
    struct Table {
        const ObjectName* rows;
        size_t count;
    };
    static const Table tables[] = {
        {objectnames::tr1, objectnames::tr1Count}, {objectnames::tr2, objectnames::tr2Count},
        {objectnames::tr3, objectnames::tr3Count}, {objectnames::tr4, objectnames::tr4Count},
        {objectnames::tr5, objectnames::tr5Count},
    };
    // Generations outside 1..5 return null before indexing, so generation 3 picks tables[2] and 6
    // never reads past the array.
    if (generation < 1 || generation > 5) return nullptr;
    const Table& table = tables[generation - 1];
    const ObjectName* end = table.rows + table.count;
    // lower_bound relies on each table being sorted by id, and yields the first row whose id is
    // not below objectId.
    const ObjectName* row = std::lower_bound(
        table.rows, end, objectId,
        [](const ObjectName& entry, int64_t id) { return entry.id < id; });
    // The row is end when every id is smaller, and holds a larger id when objectId is unnamed;
    // both give null.
    return row != end && row->id == objectId ? row : nullptr;
}
