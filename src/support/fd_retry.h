#ifndef DERELICT_SUPPORT_FD_RETRY_H_
#define DERELICT_SUPPORT_FD_RETRY_H_

#include <poll.h>

#include <cerrno>

namespace derelict {

// After a read(2) or write(2) on `fd` failed with errno set: true when the call is to be made
// again, because a signal interrupted it (EINTR) or because the descriptor would have blocked
// (EAGAIN), in which case this waits with poll(2) until `events` (POLLIN or POLLOUT) are ready;
// false for any other error.
inline bool retryAfterFailure(int fd, short events) {
  if (errno == EINTR) return true;
  if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
  pollfd ready = {fd, events, 0};
  while (::poll(&ready, 1, -1) < 0 && errno == EINTR) {
  }
  return true;
}

}  // namespace derelict

#endif  // DERELICT_SUPPORT_FD_RETRY_H_
