#pragma once

#include <QString>

// What the progress box shows for its four numbers: the stage bar (total, current) and the item
// bar (totalSecondary, currentSecondary). A part that is not shown keeps its space.
struct WorkerProgressFigures {
    double stageFill = 0;  // 0..1
    double itemFill = 0;   // 0..1
    bool showStageCounter = false;
    bool showItemBar = false;
    bool showItemCounter = false;
    QString stageCounter;  // "3 / 17"
    QString itemCounter;

    static WorkerProgressFigures of(int total, int current, int totalSecondary, int currentSecondary);
    // (1 / total) x position in floating point, held to 0..1. A total below 1 counts as 1, as the
    // runner page's model stores it.
    static double fill(int position, int total);
    // An item counter is shown for more than 1 and fewer than this many items.
    static constexpr int itemCounterLimit = 5000;

    friend bool operator==(const WorkerProgressFigures &, const WorkerProgressFigures &) = default;
};
