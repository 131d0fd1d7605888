/*
 * Expands compact number ranges, together with fixed named stems and the grey series, into the
 * guide stem list. guideStems builds the list on its first call and shares it afterwards. The
 * order of the appends is the creation order that the guide data files follow, so inserting or
 * reordering any stem misaligns every code after it.
 */
#include "guide_stems.h"

namespace {

// The numbered stems; "a-b" stands for every number from a to b.
constexpr const char *kNumbers =
    "100-587 600-732 1205 1215 1225 1235 1245 1255 1265 1345 1355 1365 1375 1385 1395 1405 1485 "
    "1495 1505 1525 1535 1545 1555 1565 1575 1585 1595 1605 1615 1625 1635 1645 1655 1665 1675 "
    "1685 1765 1767 1775 1777 1785 1787 1788 1795 1797 1805 1807 1815 1817 1895 1905 1915 1925 "
    "1935 1945 1955 2001-2479 2562 2563 2567 2572 2573 2577 2582 2583 2587 2592 2593 2597 2602 "
    "2603 2607 2612 2613 2617 2622 2623 2627 2635 2645 2655 2665 2685 2695 2705-2708 2715-2718 "
    "2725-2728 2735 2736 2738 2745-2748 2755-2758 2765-2768 2905 2915 2925 2935 2945 2955 2965 "
    "2975 2985 2995 3005 3015 3025 3035 3105 3115 3125 3135 3145 3155 3165 3242 3245 3248 3252 "
    "3255 3258 3262 3265 3268 3272 3275 3278 3282 3285 3288 3292 3295 3298 3302 3305 3308 3375 "
    "3385 3395 3405 3415 3425 3435 3500 3501 3506-3508 3514-3517 3519 3520 3522-3524 3526 3527 "
    "3529 3533-3539 3541-3547 3551 3553 3555-3561 3564 3566 3568 3570 3572 3574 3575 3577 "
    "3581-3584 3588 3590 3591 3593 3595-3597 3599 3935 3945 3955 3965 3975 3985 3995 4001-4294 "
    "4485 4495 4505 4515 4525 4535 4545 4625 4635 4645 4655 4665 4675 4685 4695 4705 4715 4725 "
    "4735 4745 4755 4975 4985 4995 5005 5015 5025 5035 5115 5125 5135 5145 5155 5165 5175 5185 "
    "5195 5205 5215 5225 5235 5245 5255 5265 5275 5285 5295 5305 5315 5395 5405 5415 5425 5435 "
    "5445 5455 5463 5467 5473 5477 5483 5487 5493 5497 5503 5507 5513 5517 5523 5527 5535 5545 "
    "5555 5565 5575 5585 5595 5605 5615 5625 5635 5645 5655 5665 5743 5747 5753 5757 5763 5767 "
    "5773 5777 5783 5787 5793 5797 5803 5807 5815 5825 5835 5845 5855 5865 5875 7401-7771";

QStringList build()
{
    // The eighteen named stems come first, in data order; plain "Black" is among them.
    QStringList stems{"Yellow 012", "Bright Red", "Pink",          "Medium Purple", "Dark Blue",
                      "Yellow",     "Orange 021", "Warm Red",      "Red 032",       "Rubine Red",
                      "Rhodamine Red", "Purple",  "Violet",        "Blue 072",      "Reflex Blue",
                      "Process Blue",  "Green",   "Black"};
    // Tokens are separated by single spaces; empty pieces are skipped.
    for (const QString &token : QString::fromLatin1(kNumbers).split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype dash = token.indexOf(u'-');
        // A token without a dash is one number: left(size) takes the whole token. "2705-2708"
        // gives first 2705 and last 2708.
        const int first = token.left(dash < 0 ? token.size() : dash).toInt();
        const int last = dash < 0 ? first : token.mid(dash + 1).toInt();
        // Appends every number from first to last, ascending, so "2705-2708" adds four stems.
        for (int n = first; n <= last; ++n)
            stems.append(QString::number(n));
    }
    // Each family name ends in a space so that the number follows it, as in "Warm Gray 1".
    for (const char *family : {"Warm Gray ", "Cool Gray "}) {
        for (int n = 1; n <= 11; ++n)
            stems.append(QLatin1String(family) + QString::number(n));
    }
    // Black 2 to 7 complete the list; Black 1 does not exist as a stem.
    for (int n = 2; n <= 7; ++n)
        stems.append(QStringLiteral("Black ") + QString::number(n));
    return stems;
}

}  // namespace

const QStringList &guideStems()
{
    // Initialised once, on first use; C++ makes that initialisation thread-safe.
    static const QStringList stems = build();
    return stems;
}
