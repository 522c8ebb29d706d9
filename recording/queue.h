// The queue library: 64 handle-addressed, circular doubly linked queues of
// caller-owned element pointers per program, each with its own cursor.
//
// A queue's list runs through a head node that is never an element; the
// cursor on the head node stands for "before the first and after the last".
// The library owns its nodes only: no operation frees or inspects an element
// (q_sinsq hands elements to the caller's comparison). Every operation but
// q_getpos and q_setpos first makes a queue ready if it is not, so a queue
// never needs explicit initialisation. Handles are not checked: callers pass
// 0 to 63, in practice handles from q_allocq.
#pragma once

#include <cstdint>

namespace vsr {

using QHandle = std::int16_t;
inline constexpr QHandle kNoQueue = -1;
inline constexpr int kQueueCount = 64;

// Opaque cursor position from q_getpos, valid for the same queue only.
using QPosition = const void*;

// Sorted-insert comparison: the queued element first, the new one second;
// greater than zero when the queued element belongs after the new one.
using QCompare = std::int16_t (*)(const void* queued, const void* added);

// Takes the lowest free handle, or kNoQueue when all 64 are in use.
QHandle q_allocq();
// Frees every node (not the elements): empty list, cursor on the head node.
void q_clearq(QHandle q);
// q_clearq, then the handle is free again.
void q_freeq(QHandle q);

// Appends at the tail; cursor unchanged.
void q_insq(QHandle q, void* element);
// Inserts at the head; cursor unchanged.
void q_insqh(QHandle q, void* element);
// Inserts after the cursor's node and moves the cursor onto the new one.
void q_insqc(QHandle q, void* element);
// Sorted insert after every element that compares equal (see QCompare).
void q_sinsq(QHandle q, void* element, QCompare compare);

// Element at the cursor, null on the head node.
void* q_curq(QHandle q);
// Moves the cursor forward and returns its element; null at the head node.
void* q_nextq(QHandle q);
// Moves the cursor back and returns its element; null at the head node.
void* q_prevq(QHandle q);
// Puts the cursor on the head node.
void q_rewindq(QHandle q);
// q_rewindq then q_nextq.
void* q_firstq(QHandle q);
// q_rewindq then q_prevq.
void* q_lastq(QHandle q);

// Unlinks the cursor's node; the cursor moves to the node before it.
// Does nothing when the cursor is on the head node.
void q_remq(QHandle q);
// Unlinks the first node and returns its element; null on an empty queue.
// The cursor is not touched: set it again before using it.
void* q_remqh(QHandle q);

QPosition q_getpos(QHandle q);
void q_setpos(QHandle q, QPosition position);
std::int16_t q_countq(QHandle q);

}  // namespace vsr
