// od_store_writer FILE: a game that saves its progress in a loop until it is killed, for the
// test of two games on one data folder. It opens the store on FILE, then for ever raises
// "level" by one, keeps "PolicyAgreed" at 1 and flushes, printing "saving N" before each flush
// and "saved N" after each one that succeeded. A store that may not save prints "readonly" once
// and keeps trying, which must never write. Kept apart from od_tests (which globs *.cpp).
#include <cstdio>

#include "platform/core/KeyValueStore.h"
#include "platform/core/Log.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: od_store_writer FILE\n");
    return 2;
  }
  od::Log::setEcho(false);
  od::KeyValueStore store(argv[1]);
  if (!store.savesProgress()) {
    std::printf("readonly\n");
    std::fflush(stdout);
  }
  for (int level = store.getInt("level", 0) + 1;; ++level) {
    store.setInt("level", level);
    store.setInt("PolicyAgreed", 1);
    if (store.savesProgress()) {
      std::printf("saving %d\n", level);
      std::fflush(stdout);
    }
    if (store.flush()) {
      std::printf("saved %d\n", level);
      std::fflush(stdout);
    }
  }
}
