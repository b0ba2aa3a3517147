// The Objects window's list rules without a window: which rows a filter lets through, where the
// mark goes when the rows, the filter or the object shown change, how the keys move through the
// list, and which lines are in view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/object_list.h"

namespace {

ObjectRow row(int32_t index, int64_t objectId, const char* name) {
    ObjectRow r;
    r.index = index;
    r.objectId = objectId;
    r.name = name;
    r.text = std::to_string(index);
    return r;
}

// Moveables 0..5 of a TR1 level, as their rows say.
std::vector<ObjectRow> moveables() {
    return {row(0, 0, "Lara"), row(1, 7, "Wolf"),    row(2, 8, "Bear"),
            row(3, 67, ""),    row(4, 20, "Mutant"), row(5, 7, "Wolf")};
}

std::vector<int32_t> shownObjects(const ObjectList& list) {
    std::vector<int32_t> objects;
    for (int32_t p = 0; p < int32_t(list.shown.size()); ++p)
        objects.push_back(listedObject(list, p));
    return objects;
}

TEST(ObjectListFilter, MatchesNamesInAnyCaseAndNumbersAsIndexOrId) {
    const struct {
        const char* filter;
        std::vector<int32_t> objects;
    } cases[] = {
        {"", {0, 1, 2, 3, 4, 5}},
        {"   ", {0, 1, 2, 3, 4, 5}},
        {"wolf", {1, 5}},
        {"WoLf", {1, 5}},
        {" wol ", {1, 5}},
        {"a", {0, 2, 4}},  // Lara, Bear, Mutant
        {"7", {1, 5}},     // the Wolf's id
        {"3", {3}},        // an index
        {"20", {4}},       // an id
        {"8", {2}},        // the Bear's id
        {"67", {3}},       // an object without a name is found by its id
        {"007", {1, 5}},   // a number, however written
        {"12", {}},
        {"lara 0", {}},             // text: the name must hold all of it
        {"99999999999999999", {}},  // too long to be a number, and no name holds it
    };
    for (const auto& c : cases) {
        ObjectList list;
        setListRows(list, moveables(), -1);
        setListFilter(list, c.filter, -1);
        EXPECT_EQ(shownObjects(list), c.objects) << "filter \"" << c.filter << "\"";
    }
}

TEST(ObjectListMark, FollowsTheObjectShownAndDropsWhenItIsFilteredOut) {
    ObjectList list;
    list.lines = 2;
    setListRows(list, moveables(), 4);
    EXPECT_EQ(list.marked, 4);
    EXPECT_EQ(list.top, 3);  // the mark in view, as low as it goes

    setListFilter(list, "wolf", 4);  // the Mutant does not pass
    EXPECT_EQ(list.marked, -1);
    EXPECT_EQ(list.top, 0);
    markListObject(list, 5);
    EXPECT_EQ(list.marked, 1);
    EXPECT_EQ(listedObject(list, list.marked), 5);

    // New rows keep the filter.
    setListRows(list, moveables(), 1);
    EXPECT_EQ(shownObjects(list), (std::vector<int32_t>{1, 5}));
    EXPECT_EQ(list.marked, 0);

    setListFilter(list, "", 1);
    EXPECT_EQ(list.marked, 1);
    EXPECT_EQ(listedObject(list, -1), -1);
    EXPECT_EQ(listedObject(list, 6), -1);
}

TEST(ObjectListKeys, MoveWithoutWrappingAndStartFromTheEndsWithoutAMark) {
    const struct {
        ListKey key;
        int32_t marked, count, page, expected;
    } cases[] = {
        {ListKey::Down, 2, 10, 4, 3},     {ListKey::Down, 9, 10, 4, 9},
        {ListKey::Up, 2, 10, 4, 1},       {ListKey::Up, 0, 10, 4, 0},
        {ListKey::PageDown, 2, 10, 4, 6}, {ListKey::PageDown, 8, 10, 4, 9},
        {ListKey::PageUp, 6, 10, 4, 2},   {ListKey::PageUp, 3, 10, 4, 0},
        {ListKey::PageDown, 2, 10, 0, 3},  // a list with no line in view still pages by one
        {ListKey::Home, 5, 10, 4, 0},     {ListKey::End, 5, 10, 4, 9},
        {ListKey::Down, -1, 10, 4, 0},    {ListKey::PageDown, -1, 10, 4, 0},
        {ListKey::Up, -1, 10, 4, 9},      {ListKey::PageUp, -1, 10, 4, 9},
        {ListKey::Down, 12, 10, 4, 0},  // a mark past the end counts as none
        {ListKey::Down, 0, 0, 4, -1},     {ListKey::Home, -1, 0, 4, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(movedPosition(c.key, c.marked, c.count, c.page), c.expected)
            << "key " << int(c.key) << " from " << c.marked << " of " << c.count;
    }
}

TEST(ObjectListView, KeepsThePositionInViewMovingAsLittleAsItCan) {
    const struct {
        int32_t position, top, lines, count, expected;
    } cases[] = {
        {5, 0, 10, 100, 0},     // already in view
        {12, 0, 10, 100, 3},    // below: it becomes the last line
        {2, 8, 10, 100, 2},     // above: it becomes the first line
        {-1, 40, 10, 100, 40},  // nothing to show: the view stays
        {-1, 95, 10, 100, 90},  // but never past the list's end
        {3, 7, 10, 5, 0},       // a short list starts at its top
        {4, 0, 0, 5, 4},        // no line in view: one is taken
    };
    for (const auto& c : cases) {
        EXPECT_EQ(topShowing(c.position, c.top, c.lines, c.count), c.expected)
            << c.position << " from " << c.top;
    }
    EXPECT_EQ(scrolledTop(0, -3, 10, 100), 0);
    EXPECT_EQ(scrolledTop(10, 3, 10, 100), 13);
    EXPECT_EQ(scrolledTop(89, 3, 10, 100), 90);
    EXPECT_EQ(scrolledTop(0, 3, 10, 4), 0);

    ObjectList list;
    setListRows(list, moveables(), 5);
    EXPECT_EQ(list.top, 5);  // one line in view
    setListLines(list, 4);
    EXPECT_EQ(list.top, 2);  // the list's end at the bottom, the mark still in view
}

}  // namespace
