#pragma once

// How a kit scroll view behaves at its ends when dragged: the platform's default (it stops at the
// ends) or bouncing (it can be pulled past an end and springs back).
enum class ZDScrollPhysics { platform, bouncing };
