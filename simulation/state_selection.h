/* Dynamic state selection: the slack-variable hook that the generated initial equations call. */
#ifndef SIMULATION_STATE_SELECTION_H
#define SIMULATION_STATE_SELECTION_H

/* While globalData's record is in initialization, handles a pending step event
 * (checkForStepEvents, then handleStepEvents); nothing otherwise. Returns 0: it has
 * no failure to report. */
int initializeSlackVariables(void);

#endif
