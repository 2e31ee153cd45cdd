/* The process-wide data record pointer. */
#include "c_runtime/oskm_global.h"

DATA* globalData = nullptr;

void setGlobalData(DATA* data) { globalData = data; }
