/* The process-wide pointer to the active instance's data record. */
#ifndef OSKM_GLOBAL_H
#define OSKM_GLOBAL_H

/* The model data record; its layout belongs to the simulation engine. */
struct DATA;

/* The record of the most recently instantiated unit; null until the first
 * setGlobalData. It is not cleared when that instance is freed. */
extern DATA* globalData;

/* Stores `data` in globalData. */
void setGlobalData(DATA* data);

#endif
