/*
 * Keeps 64 process-wide queues of caller-owned pointers, each a circular doubly linked ring
 * through its own head node, with a cursor that the walking, inserting and removing operations
 * share. A handle indexes g_queues directly. Every insert, walk and removal goes through
 * ready_queue, which turns a zeroed slot into an empty ring the first time it is touched, so
 * new_node, link_between and unlink can always assume a closed ring. The cursor is the only state
 * kept between calls: q_sinsq and q_remq move it as a side effect, and q_remqh resets it only when
 * it sat on the removed node.
 */
#include "recording/queue.h"

#include <cstdio>
#include <cstdlib>
#include <new>

namespace vsr {
namespace {

// One link in the ring; the head node uses the same type and holds a null element.
struct Node {
  Node* next;
  Node* previous;
  void* element;
};

struct Queue {
  // Set by q_allocq and cleared by q_freeq; nothing else reads it.
  bool in_use;
  // False only in a slot never touched, whose zeroed links must not be followed; reset sets it and
  // nothing clears it, so a freed handle keeps its empty ring.
  bool ready;
  Node head;
  Node* cursor;
  // Kept by new_node and unlink, so q_countq never walks the list.
  std::int16_t count;
};

// Process-wide and zero at start: every handle free, no queue ready.
Queue g_queues[kQueueCount];

bool is_empty(const Queue& queue) { return queue.head.next == &queue.head; }

void reset(Queue& queue) {
  queue.head.next = &queue.head;
  queue.head.previous = &queue.head;
  queue.head.element = nullptr;
  queue.cursor = &queue.head;
  queue.count = 0;
  queue.ready = true;
}

// Deletes the element nodes but leaves the head's links pointing at freed memory; q_clearq follows
// this with reset.
void free_nodes(Queue& queue) {
  Node* node = queue.head.next;
  while (node != &queue.head) {
    Node* next = node->next;
    delete node;
    node = next;
  }
}

// A zeroed slot has null links, so it becomes an empty ring here before any caller follows
// head.next.
Queue& ready_queue(QHandle q) {
  Queue& queue = g_queues[q];
  if (!queue.ready) reset(queue);
  return queue;
}

// Counts the element, then takes its node; the program ends when the heap
// has none to give.
Node* new_node(Queue& queue, void* element, const char* failure_message) {
  // The count goes up before the allocation; on failure the program exits, so a raised count never
  // outlives a missing node.
  queue.count = static_cast<std::int16_t>(queue.count + 1);
  Node* node = new (std::nothrow) Node{nullptr, nullptr, element};
  if (node == nullptr) {
    std::fputs(failure_message, stdout);
    std::fflush(stdout);
    std::exit(1);
  }
  return node;
}

// Links `node` between `before` and `after`, which are neighbours.
void link_between(Node* node, Node* before, Node* after) {
  node->previous = before;
  node->next = after;
  before->next = node;
  after->previous = node;
}

void unlink(Queue& queue, Node* node) {
  node->previous->next = node->next;
  node->next->previous = node->previous;
  queue.count = static_cast<std::int16_t>(queue.count - 1);
  delete node;
}

}  // namespace

QHandle q_allocq() {
  for (QHandle q = 0; q < kQueueCount; ++q) {
    if (!g_queues[q].in_use) {
      g_queues[q].in_use = true;
      return q;
    }
  }
  return kNoQueue;
}

// free_nodes is skipped on a never-ready slot, because it would otherwise follow null links.
void q_clearq(QHandle q) {
  Queue& queue = g_queues[q];
  if (queue.ready) free_nodes(queue);
  reset(queue);
}

void q_freeq(QHandle q) {
  q_clearq(q);
  g_queues[q].in_use = false;
}

void q_insq(QHandle q, void* element) {
  Queue& queue = ready_queue(q);
  Node* node = new_node(queue, element, "Memory allocation failure in q_insq.\n");
  link_between(node, queue.head.previous, &queue.head);
}

void q_insqh(QHandle q, void* element) {
  Queue& queue = ready_queue(q);
  Node* node = new_node(queue, element, "Memory allocation failure in q_insqh.\n");
  link_between(node, &queue.head, queue.head.next);
}

void q_insqc(QHandle q, void* element) {
  Queue& queue = ready_queue(q);
  Node* node = new_node(queue, element, "Memory allocation failure in q_insqc.\n");
  // With the cursor on head this inserts at the front, so successive calls after q_rewindq keep
  // call order.
  link_between(node, queue.cursor, queue.cursor->next);
  queue.cursor = node;
}

void q_sinsq(QHandle q, void* element, QCompare compare) {
  Queue& queue = ready_queue(q);
  const bool was_empty = is_empty(queue);
  Node* node = new_node(queue, element, "Memory allocation failure in q_sinsq.\n");
  // An empty queue needs no comparison; the new node becomes the only one.
  if (was_empty) {
    link_between(node, queue.head.previous, &queue.head);
    return;
  }
  // Elements arriving in ascending or descending order cost one or two
  // comparisons; only one that belongs in the middle scans from the front.
  if (compare(q_firstq(q), element) > 0) {
    link_between(node, &queue.head, queue.head.next);
    return;
  }
  // An element equal to the last still appends, so equal elements keep arrival order. Both checks
  // call q_firstq or q_lastq and so leave the cursor on the old first or last element.
  if (compare(q_lastq(q), element) <= 0) {
    link_between(node, queue.head.previous, &queue.head);
    return;
  }
  // The scan stops on the first element greater than the new one. The check above guarantees that
  // such an element exists. Example: for 3,5,7 and a new 6, 3 and 5 do not compare greater, 7
  // does, and 6 is linked between 5 and 7 with the cursor left on 7.
  q_rewindq(q);
  for (void* x = q_nextq(q); x != nullptr; x = q_nextq(q)) {
    if (compare(x, element) > 0) break;
  }
  link_between(node, queue.cursor->previous, queue.cursor);
}

void* q_curq(QHandle q) {
  Queue& queue = ready_queue(q);
  return queue.cursor == &queue.head ? nullptr : queue.cursor->element;
}

void* q_nextq(QHandle q) {
  Queue& queue = ready_queue(q);
  queue.cursor = queue.cursor->next;
  return queue.cursor == &queue.head ? nullptr : queue.cursor->element;
}

void* q_prevq(QHandle q) {
  Queue& queue = ready_queue(q);
  queue.cursor = queue.cursor->previous;
  return queue.cursor == &queue.head ? nullptr : queue.cursor->element;
}

void q_rewindq(QHandle q) {
  Queue& queue = ready_queue(q);
  queue.cursor = &queue.head;
}

void* q_firstq(QHandle q) {
  q_rewindq(q);
  return q_nextq(q);
}

void* q_lastq(QHandle q) {
  q_rewindq(q);
  return q_prevq(q);
}

void q_remq(QHandle q) {
  Queue& queue = ready_queue(q);
  Node* node = queue.cursor;
  if (node == &queue.head) return;
  // Stepping back first lets a following q_nextq continue with the node that came after the
  // removed one.
  queue.cursor = node->previous;
  unlink(queue, node);
}

void* q_remqh(QHandle q) {
  Queue& queue = ready_queue(q);
  if (is_empty(queue)) return nullptr;
  Node* first = queue.head.next;
  void* element = first->element;
  // Callers set the cursor again after this; until then it must not dangle.
  if (queue.cursor == first) queue.cursor = &queue.head;
  unlink(queue, first);
  return element;
}

// Returns the stored cursor without ready_queue.
QPosition q_getpos(QHandle q) { return g_queues[q].cursor; }

void q_setpos(QHandle q, QPosition position) {
  // The cast only drops const; nothing checks that the position came from this queue.
  g_queues[q].cursor = static_cast<Node*>(const_cast<void*>(position));
}

std::int16_t q_countq(QHandle q) { return ready_queue(q).count; }

}  // namespace vsr
