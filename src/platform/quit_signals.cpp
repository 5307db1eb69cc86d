// SIGINT, SIGTERM and SIGHUP (the terminal closed, the session ended): the first one asks the
// program to quit, which the frame loop sees at its next PumpMessages (and a desktop dialog that is
// open is closed for it); a second one ends the program at once, as the signal's default does. A
// hang-up that was ignored when the program started stays ignored.
#include <SDL.h>

#include <csignal>

#include "platform/host.h"

namespace {

// Lifetime: the whole run, from HostCatchQuitSignals on.
volatile std::sig_atomic_t gQuitSignal = 0;

void OnQuitSignal(int signal) { gQuitSignal = signal; }

}  // namespace

void HostCatchQuitSignals() {
  // SDL would otherwise turn the signals into its own quit event, which a headless run never reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction action = {};
  action.sa_handler = OnQuitSignal;
  action.sa_flags = SA_RESETHAND;  // the second signal takes its default course
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    // A program started with hang-ups ignored (nohup) was asked to outlive its terminal.
    struct sigaction before = {};
    if (signal == SIGHUP && sigaction(SIGHUP, nullptr, &before) == 0 &&
        before.sa_handler == SIG_IGN)
      continue;
    sigaction(signal, &action, nullptr);
  }
}

int HostQuitSignal() { return gQuitSignal; }

int HostExitStatus(int gameStatus) { return gQuitSignal ? 128 + gQuitSignal : gameStatus; }
