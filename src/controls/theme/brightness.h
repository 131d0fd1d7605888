#pragma once

// Whether a colour scheme is meant for a light or a dark window.
enum class Brightness { light, dark };
