#pragma once
// Changes of screen (push, pop, tab selection, present, dismiss) run one at a time. A
// change asked for while another is running, for example from inside a page's
// will-appear, waits until the running one has finished all its callbacks; waiting
// changes then run in the order they were asked for. Completions of presentations run
// after their change, in the same queue.
#include <functional>

namespace kit::transition {

// Runs the change now, or queues it when a change is running or the queue is draining.
void perform(std::function<void()> change);
// Queues a block (a completion) to run after the running change; runs it now when idle.
void afterCurrent(std::function<void()> block);
bool isRunning();
// Drops whatever waits (test reset).
void reset();

}
