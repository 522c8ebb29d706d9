// The queue library: handles, cursor moves, and the sorted insert.
#include "recording/queue.h"

#include <gtest/gtest.h>

#include <vector>

namespace vsr {
namespace {

// Handles are process-wide: every test gives back what it takes.
class Queue : public testing::Test {
 protected:
  void SetUp() override { q = q_allocq(); ASSERT_NE(q, kNoQueue); }
  void TearDown() override { q_freeq(q); }

  std::vector<int> contents() {
    std::vector<int> out;
    q_rewindq(q);
    while (void* e = q_nextq(q)) out.push_back(*static_cast<int*>(e));
    return out;
  }
  QHandle q = kNoQueue;
};

int g_comparisons = 0;
std::int16_t compare_ints(const void* queued, const void* added) {
  ++g_comparisons;
  const int a = *static_cast<const int*>(queued);
  const int b = *static_cast<const int*>(added);
  return static_cast<std::int16_t>(a > b ? 1 : (a < b ? -1 : 0));
}

TEST_F(Queue, FreshQueueIsEmpty) {
  EXPECT_EQ(q_countq(q), 0);
  EXPECT_EQ(q_nextq(q), nullptr);
  EXPECT_EQ(q_prevq(q), nullptr);
  EXPECT_EQ(q_curq(q), nullptr);
  EXPECT_EQ(q_firstq(q), nullptr);
  EXPECT_EQ(q_lastq(q), nullptr);
  EXPECT_EQ(q_remqh(q), nullptr);
  q_remq(q);  // cursor on the head node: nothing to remove
  EXPECT_EQ(q_countq(q), 0);
}

TEST_F(Queue, CursorWrapsThroughTheHeadNode) {
  int a = 1, b = 2, c = 3;
  q_insq(q, &b);
  q_insq(q, &c);
  q_insqh(q, &a);
  EXPECT_EQ(contents(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(q_nextq(q), &a);  // after the end, the first again
  q_rewindq(q);
  EXPECT_EQ(q_prevq(q), &c);  // from the head node back to the last
  EXPECT_EQ(q_curq(q), &c);
  EXPECT_EQ(q_firstq(q), &a);
  EXPECT_EQ(q_lastq(q), &c);
  EXPECT_EQ(q_countq(q), 3);
}

TEST_F(Queue, InsertAtCursorKeepsCallOrder) {
  int a = 1, b = 2, c = 3, d = 9;
  q_insq(q, &d);
  q_rewindq(q);
  q_insqc(q, &a);
  q_insqc(q, &b);
  q_insqc(q, &c);
  EXPECT_EQ(q_curq(q), &c);
  EXPECT_EQ(contents(), (std::vector<int>{1, 2, 3, 9}));
}

TEST_F(Queue, RemoveMovesCursorBack) {
  int a = 1, b = 2, c = 3;
  q_insq(q, &a);
  q_insq(q, &b);
  q_insq(q, &c);
  q_firstq(q);
  q_nextq(q);  // on b
  q_remq(q);
  EXPECT_EQ(q_curq(q), &a);
  q_remq(q);  // the first: cursor goes to the head node
  EXPECT_EQ(q_curq(q), nullptr);
  EXPECT_EQ(contents(), (std::vector<int>{3}));
  EXPECT_EQ(q_countq(q), 1);
  EXPECT_EQ(q_remqh(q), &c);
  EXPECT_EQ(q_countq(q), 0);
}

TEST_F(Queue, PositionsComeBack) {
  int a = 1, b = 2;
  q_insq(q, &a);
  q_insq(q, &b);
  q_firstq(q);
  const QPosition at_a = q_getpos(q);
  q_nextq(q);
  q_setpos(q, at_a);
  EXPECT_EQ(q_curq(q), &a);
}

TEST_F(Queue, SortedInsertKeepsEqualElementsInInsertionOrder) {
  int v[] = {5, 3, 5, 4, 1, 9, 4};
  for (int& x : v) q_sinsq(q, &x, compare_ints);
  EXPECT_EQ(contents(), (std::vector<int>{1, 3, 4, 4, 5, 5, 9}));
  q_rewindq(q);
  q_nextq(q);
  q_nextq(q);
  EXPECT_EQ(q_nextq(q), &v[3]);  // the first 4 inserted comes first
  q_nextq(q);
  EXPECT_EQ(q_nextq(q), &v[0]);  // and the first 5
}

TEST_F(Queue, SortedInsertComparesFirstAndLastBeforeScanning) {
  int five = 5, three = 3, seven = 7, six = 6;
  q_sinsq(q, &five, compare_ints);
  g_comparisons = 0;
  q_sinsq(q, &three, compare_ints);  // before the first: one comparison
  EXPECT_EQ(g_comparisons, 1);
  EXPECT_EQ(q_curq(q), &five);  // cursor on the old first element
  g_comparisons = 0;
  q_sinsq(q, &seven, compare_ints);  // after the last: two
  EXPECT_EQ(g_comparisons, 2);
  EXPECT_EQ(q_curq(q), &five);  // cursor on the old last element
  q_sinsq(q, &six, compare_ints);   // in the middle: a scan
  EXPECT_EQ(q_curq(q), &seven);     // the element after the new one
  EXPECT_EQ(contents(), (std::vector<int>{3, 5, 6, 7}));
}

TEST_F(Queue, ClearingFreesNodesNotElements) {
  std::vector<int> kept = {1, 2, 3};
  for (int& x : kept) q_insq(q, &x);
  q_clearq(q);
  EXPECT_EQ(q_countq(q), 0);
  EXPECT_EQ(q_firstq(q), nullptr);
  EXPECT_EQ(kept, (std::vector<int>{1, 2, 3}));
}

TEST(QueueHandles, LowestFreeHandleFirstAndSixtyFourAtMost) {
  std::vector<QHandle> taken;
  for (QHandle h = q_allocq(); h != kNoQueue; h = q_allocq()) taken.push_back(h);
  ASSERT_EQ(taken.size(), 64u);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(taken[i], i);
  EXPECT_EQ(q_allocq(), kNoQueue);
  int x = 1;
  q_insq(7, &x);
  q_freeq(7);
  EXPECT_EQ(q_allocq(), 7);
  EXPECT_EQ(q_countq(7), 0);  // a freed handle comes back empty
  for (QHandle h : taken) q_freeq(h);
}

}  // namespace
}  // namespace vsr
