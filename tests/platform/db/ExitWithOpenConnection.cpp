// Opens the taxpayer's gift lines through the engine on the alias "ZYL08" of $ZYL_ALIASES
// and ends without closing the connection: with the application object living until main
// returns, or, given "app-ended", with it destroyed first. Exits with 0 unless the engine's
// clean-up at exit fails.
#include "LinkedGifts.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

int main(int argc, char **argv)
{
    auto app = std::make_unique<QCoreApplication>(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: exit_with_open_connection TAXPAYER_ID app-lives|app-ended\n");
        return 2;
    }
    LinkedGifts t;
    if (!t.open(std::atoi(argv[1])) || t.gifts.isEmpty()) {
        std::fprintf(stderr, "no gift lines of taxpayer %s\n", argv[1]);
        return 1;
    }
    if (std::strcmp(argv[2], "app-ended") == 0)
        app.reset();
    return 0;
}
