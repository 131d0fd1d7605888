#pragma once

#include <QString>

// The processor architecture of the machine.
enum class CpuArchitecture { x86_64, arm64, unknown };

// "CpuArchitecture." and the value's name.
QString toString(CpuArchitecture architecture);
