// tiptoe: the game. With a display it opens a window; with --headless it runs the
// same game with no window and silent sound at a fixed frame time.

#include <cstdio>

#include "app/options.h"
#include "app/session.h"

int main(int argc, char** argv) {
  app::ParseResult parsed = app::parseOptions(argc, argv);
  if (!parsed.options) {
    std::fprintf(stderr, "tiptoe: %s\n%s", parsed.error.c_str(), app::usageText());
    return app::kExitBadInput;
  }
  const app::Options& options = *parsed.options;
  if (options.help) {
    std::fputs(app::usageText(), stdout);
    return 0;
  }
  app::GameSession session(options);
  switch (session.prepare()) {
    case app::PrepareResult::Ready: return session.run();
    case app::PrepareResult::BadInput:
    case app::PrepareResult::NoDisplay: return app::kExitBadInput;
  }
  return app::kExitBadInput;
}
