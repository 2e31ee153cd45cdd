/* Initial equations of AscentPilot and the callbacks of its two homotopy systems. */
#ifndef ASCENT_FMU_INIT_H
#define ASCENT_FMU_INIT_H

/* All functions work on the record that localData designates (the homotopy parameters
 * through globalData, the same record). */

/* Besides the functions below, the file gives the model contract initial_function (blocks 0
 * to 4 with both systems continued, then initializeSlackVariables) and initial_residual
 * (nothing to do). */

/* Clears modelErrorCode; returns 0. The argument is not used. */
int initialize_blocks_init(void* unused);

/* ---- Homotopy system 1 (gain1.u = a[35], input a[25], limits p[32], p[33],
 * homotopyLambda[0]) and system 2 (forward_controller.y = a[34], input a[32], limits
 * p[70], p[71], homotopyLambda[1]); callbacks of execute_homotopy_sequencef ---- */

/* Stores lambda and x, runs the equations that follow the system; 0 when they fail, else
 * writes the residual and returns 1. xs is not used. */
int chunkFunction_1_homotopy(const double* xs, const double* lambda, const double* x,
                             double* residual);
int chunkFunction_3_homotopy(const double* xs, const double* lambda, const double* x,
                             double* residual);

/* residual[0] := iteration variable (set to x[0]) - homotopy limiter at the stored
 * lambda; 1e6 when a relation raises TerminateSimulationException. Returns 0. */
int chunkFunction_1_homotopy_residual(const double* x, double* residual);
int chunkFunction_3_homotopy_residual(const double* x, double* residual);

/* Column *column of the system's Jacobian: 1 the derivative by lambda, -(actual - u);
 * 2 the derivative by the iteration variable, 1.0; any other column writes nothing. Drops
 * the log messages queued since the queue's check point while modelErrorCode is 0.
 * Returns 0. */
int chunkFunction_1_homotopy_jacobian(const double* xs, const double* lambda, const double* x,
                                      double* jacobian, int* column);
int chunkFunction_3_homotopy_jacobian(const double* xs, const double* lambda, const double* x,
                                      double* jacobian, int* column);

/* Stores lambda and x, evaluates the system's block and the equations that follow it;
 * whether all succeeded. x is not written back. */
bool chunkFunction_1_wrapper(const double* lambda, double* x);
bool chunkFunction_3_wrapper(const double* lambda, double* x);

/* x[0] := the current value of the iteration variable. */
void chunkFunction_1_homotopy_init(double* x);
void chunkFunction_3_homotopy_init(double* x);

#endif
