// Appends gift lines one by one through the engine for the taxpayer given as the argument,
// on the alias "ZYL08" of $ZYL_ALIASES, and prints the NR of each line once its post has
// returned. Runs until it is killed.
#include "LinkedGifts.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: durability_writer TAXPAYER_ID\n");
        return 2;
    }
    LinkedGifts t;
    if (!t.open(std::atoi(argv[1]))) {
        std::fprintf(stderr, "no taxpayer %s\n", argv[1]);
        return 1;
    }
    for (int i = 1;; ++i) {
        t.gifts.append();
        t.gifts.fieldByName("CAT").setString(i % 2 ? "1" : "2");
        t.gifts.fieldByName("OMSCHRIJVING").setString(QStringLiteral("Gift %1").arg(i));
        t.gifts.fieldByName("BEDRAG").setMoney(Money::fromUnits(i * 125));
        t.gifts.post();
        t.gifts.flushBuffers();
        std::printf("%d\n", t.gifts.fieldByName("NR").asInteger());
        std::fflush(stdout);
    }
}
