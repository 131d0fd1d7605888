/*
 * Turns the progress box's four numbers into bar fills, counter texts and the flags for what
 * shows.
 */
#include "worker_progress_figures.h"

#include <algorithm>

double WorkerProgressFigures::fill(int position, int total)
{
    // For example, position 3 of 17 gives about 0.176; a total of 0 counts as 1, so position 3
    // clamps to 1.
    const double value = (1.0 / std::max(total, 1)) * position;
    return std::clamp(value, 0.0, 1.0);
}

WorkerProgressFigures WorkerProgressFigures::of(int total, int current, int totalSecondary, int currentSecondary)
{
    const auto counter = [](int position, int count) {
        return QString::number(position) + QStringLiteral(" / ") + QString::number(count);
    };
    WorkerProgressFigures f;
    f.stageFill = fill(current, total);
    f.itemFill = fill(currentSecondary, totalSecondary);
    f.showStageCounter = total > 1;
    f.showItemBar = totalSecondary > 1;
    // For example, 5000 items show the item bar but no counter; one item shows neither.
    f.showItemCounter = totalSecondary > 1 && totalSecondary < itemCounterLimit;
    f.stageCounter = counter(current, total);
    f.itemCounter = counter(currentSecondary, totalSecondary);
    return f;
}
