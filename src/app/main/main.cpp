// norvo_order_limits [--help] [-r|--rest URL] [-s|--socket URL]
#include "norvo_order_limits_program.h"

int main(int argc, char **argv) { return NorvoOrderLimitsProgram::main(argc, argv); }
