#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/engine/core/inline_vector.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

using List = engine::InlineVector<int, 2>;

std::vector<int> contents(const List& list) {
    return {list.begin(), list.end()};
}

// Growing past what it holds inside and shrinking back keeps every element, in order, on either side.
TEST(InlineVector, KeepsItsElementsInOrderAcrossTheMoveToTheHeap) {
    List list;
    std::vector<int> expected;
    for (int i = 1; i <= 5; ++i) {
        list.push_back(i * 10);
        expected.push_back(i * 10);
        EXPECT_THAT(contents(list), ElementsAreArray(expected)) << "after " << i << " pushes";
        EXPECT_EQ(list.spilled(), i > 2);
    }
    EXPECT_EQ(list.erase(20), 1u);
    EXPECT_EQ(list.erase(99), 0u);
    EXPECT_THAT(contents(list), ElementsAre(10, 30, 40, 50));
    EXPECT_EQ(list[2], 40);
}

TEST(InlineVector, EraseTakesEveryEqualElement) {
    struct Case {
        std::vector<int> pushed;
        int erased;
        std::vector<int> left;
    };
    const Case cases[] = {
        {{7, 7}, 7, {}},               // All of an inline list.
        {{1, 7}, 7, {1}},              // The last inline element.
        {{7, 1, 7, 2, 7}, 7, {1, 2}},  // Spread through a spilled list.
    };
    for (const Case& c : cases) {
        List list;
        for (int v : c.pushed)
            list.push_back(v);
        EXPECT_EQ(list.erase(c.erased), c.pushed.size() - c.left.size());
        EXPECT_EQ(contents(list), c.left);
        list.push_back(3);  // Still usable after the erase.
        EXPECT_EQ(list.size(), c.left.size() + 1);
        EXPECT_EQ(contents(list).back(), 3);
    }
}

// Copies are separate lists; a moved-from list is empty and usable, whichever storage it used.
TEST(InlineVector, CopiesAreSeparateAndMovesLeaveTheSourceEmpty) {
    for (int count : {1, 2, 4}) {
        List source;
        for (int i = 0; i < count; ++i)
            source.push_back(i);
        List copy = source;
        copy.push_back(100);
        EXPECT_EQ(source.size(), static_cast<std::size_t>(count)) << count;
        EXPECT_EQ(copy.size(), static_cast<std::size_t>(count) + 1) << count;

        List moved = std::move(source);
        EXPECT_EQ(moved.size(), static_cast<std::size_t>(count)) << count;
        EXPECT_EQ(moved[static_cast<std::size_t>(count) - 1], count - 1);
        EXPECT_THAT(contents(source), IsEmpty()) << count;  // NOLINT(bugprone-use-after-move)
        source.push_back(5);
        EXPECT_THAT(contents(source), ElementsAre(5)) << count;

        copy = moved;
        EXPECT_EQ(contents(copy), contents(moved)) << count;
    }
}

}  // namespace
