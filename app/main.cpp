/*
 * Parses the command line and hands over to the headless or the window loop, whose result becomes
 * the exit status; bad options exit with 2.
 */
#include <cstdio>
#include <string>

#include "front_end.h"
#include "options.h"

int main(int argc, char** argv) {
    rubo_app::Options options;
    std::string error;
    if (!rubo_app::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "rubo: %s\n%s", error.c_str(), rubo_app::UsageText());
        return 2;
    }
    if (options.help) {
        std::printf("%s", rubo_app::UsageText());
        return 0;
    }
    return options.headless ? rubo_app::RunHeadless(options) : rubo_app::RunDesktop(options);
}
