#pragma once
// Start-up of the message queues: makes the calling thread's queue exist.

// Peeks, without removing it, for message 1024 on any window of the thread; true when one was waiting.
bool CreateMessageQueue();
