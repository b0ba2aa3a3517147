// The common names of the objects of each generation: what people call the object that an object
// id stands for ("Wolf" for id 7 of TR1), and its kind ("model", "pickup", "nullmesh", "helper",
// "unused", "sprite", "menu", or two of them joined by "/"). The tables are made at build time
// from data/object-names; TR4's serve custom levels too, which reuse its ids.
#pragma once

#include <cstddef>
#include <cstdint>

struct ObjectName {
    int32_t id;
    const char* name;
    const char* kind;
};

// The name of object `objectId` in generation `generation` (1..5); null for an id the table does
// not name and for a generation without a table.
const ObjectName* objectNameOf(int32_t generation, int64_t objectId);

namespace objectnames {
// One table per generation, sorted by id (object_names_table.cpp, generated).
extern const ObjectName tr1[], tr2[], tr3[], tr4[], tr5[];
extern const size_t tr1Count, tr2Count, tr3Count, tr4Count, tr5Count;
}  // namespace objectnames
