// Circular doubly linked rings whose items carry their own mPrev and mNext
// pointers (elements of a panel, panels, symbol clients, shared fonts). The
// ring is known by its head; an empty ring has a null head.
#pragma once

namespace prt {

// Links `item` directly before `before`, that is at the end of the ring when
// `before` is the head. An empty ring gets `item` as its head.
template <typename T>
void LinkBefore(T*& head, T* item, T* before) {
  if (!head) {
    head = item->mPrev = item->mNext = item;
    return;
  }
  item->mNext = before;
  item->mPrev = before->mPrev;
  before->mPrev->mNext = item;
  before->mPrev = item;
}

template <typename T>
void LinkAtEnd(T*& head, T* item) {
  LinkBefore(head, item, head);
}

// Takes `item` out; the head moves on when it was the head.
template <typename T>
void Unlink(T*& head, T* item) {
  if (item->mNext == item) {
    head = nullptr;
  } else {
    item->mPrev->mNext = item->mNext;
    item->mNext->mPrev = item->mPrev;
    if (head == item) head = item->mNext;
  }
  item->mPrev = item->mNext = nullptr;
}

// Visits a ring from its head; the visit may remove the visited item.
template <typename T, typename F>
void ForEachInRing(T* head, F&& f) {
  if (!head) return;
  T* item = head;
  T* const last = head->mPrev;
  for (;;) {
    T* next = item->mNext;
    const bool wasLast = item == last;
    f(*item);
    if (wasLast) return;
    item = next;
  }
}

// The first item from the head on for which `matches` holds, or null.
template <typename T, typename P>
T* FindInRing(T* head, P&& matches) {
  if (!head) return nullptr;
  T* item = head;
  do {
    if (matches(*item)) return item;
    item = item->mNext;
  } while (item != head);
  return nullptr;
}

}  // namespace prt
