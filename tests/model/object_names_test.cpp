// The object-name lookup: each generation's own table, the first and last rows, ids between rows
// that the table leaves out, and ids no table holds.
#include <gtest/gtest.h>

#include <string>

#include "model/object_names.h"

namespace {

struct NameCase {
    int32_t generation;
    int64_t objectId;
    const char* name;  // null: no name
    const char* kind;
};

TEST(ObjectNames, EachGenerationNamesItsOwnIds) {
    const NameCase cases[] = {
        {1, 0, "Lara", "model"},
        {1, 7, "Wolf", "model"},
        {1, 99, "Pistols", "menu/helper"},
        {1, 239, "Debris 7", "sprite"},
        {1, 67, nullptr, nullptr},  // a gap in TR1's ids
        {1, 240, nullptr, nullptr},
        {2, 2, "Lara's ponytail", "helper"},
        {2, 35, nullptr, nullptr},
        {2, 264, "Dragon explosion emitter", "nullmesh"},
        {3, 12, "UPV", "model"},
        {3, 13, nullptr, nullptr},
        {3, 373, "Electrical switch box", "model"},
        {4, 8, "Lara Skin", "model"},
        {4, 58, "Jean Yves Mip", "model"},
        {4, 464, "Misc Sprites", "model"},
        {5, 58, "Lion Mip", "model"},
        {5, 459, "Misc Sprites", "model"},
        {5, 460, nullptr, nullptr},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE("generation " + std::to_string(c.generation) + ", id " +
                     std::to_string(c.objectId));
        const ObjectName* found = objectNameOf(c.generation, c.objectId);
        if (c.name == nullptr) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->id, c.objectId);
        EXPECT_STREQ(found->name, c.name);
        EXPECT_STREQ(found->kind, c.kind);
    }
}

TEST(ObjectNames, IdsAndGenerationsOutsideEveryTableHaveNoName) {
    for (int64_t id : {int64_t(-1), int64_t(-32768), int64_t(65535), int64_t(1) << 40}) {
        for (int32_t generation = 0; generation <= 6; ++generation)
            EXPECT_EQ(objectNameOf(generation, id), nullptr) << generation << " " << id;
    }
    EXPECT_EQ(objectNameOf(0, 7), nullptr);  // a version word the table does not know
    EXPECT_EQ(objectNameOf(6, 0), nullptr);
}

}  // namespace
