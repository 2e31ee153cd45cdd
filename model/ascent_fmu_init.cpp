/* AscentPilot initial equations: blocks 0 to 4 and the two homotopy-solved limiter systems. */
#include "model/ascent_fmu_init.h"

/* Contents
 *   homotopy limiter and the two system descriptions
 *   blocks 0 to 4, the aggregates
 *   homotopy callbacks of both systems
 *   initial_function, initial_residual, initialize_blocks_init */

#include "c_runtime/memory_pool.h"
#include "c_runtime/oskm_error_codes.h"
#include "c_runtime/oskm_global.h"
#include "c_runtime/oskm_log.h"
#include "model/ascent_fmu_forms.h"
#include "simulation/model_interface.h"
#include "simulation/nonlinear_solvers.h"
#include "simulation/simulation_error_codes.h"
#include "simulation/simulation_events.h"
#include "simulation/state_selection.h"

using namespace ascent_model;

namespace {

/* Residual of a homotopy evaluation that a relation ended. */
constexpr double FAILED_RESIDUAL = 1e6;

/* One limiter system: iteration variable a[y], input a[u], limits p[uMax], p[uMin],
 * homotopy parameter homotopyLambda[lambda]. */
struct LimiterSystem {
  // The first four members are indices into algebraics and parameters, the last into
  // homotopyLambda. a[y] has two roles: the solver's trial value is stored there, and the
  // limiter's result is written there.
  int y;
  int u;
  int uMax;
  int uMin;
  int lambda;
};
// The systems form a chain: a[35] from this one passes through block 2 into a[32], the input of
// SYSTEM_3. System 1 therefore has to be settled first.
constexpr LimiterSystem SYSTEM_1 = {35, 25, 32, 33, 0};
constexpr LimiterSystem SYSTEM_3 = {34, 32, 70, 71, 1};

/* The limited value: uMax above it, uMin below it, else the input. */
double limiterActual(DATA* data, const LimiterSystem& s) {
  // The operands are copied before the relations run, so the comparisons use the current input
  // even when relation() switches to last-event data. The limiter() form reads through data
  // instead and behaves differently there.
  const double u = data->algebraics[s.u];
  const double uMax = data->parameters[s.uMax];
  const double uMin = data->parameters[s.uMin];
  if (relation(data, [&] { return greaterThanExact(u, uMax); })) return uMax;
  if (relation(data, [&] { return lessThanExact(u, uMin); })) return uMin;
  return u;
}

/* Homotopy limiter: the limited value at lambda 1, the input at lambda 0, their blend
 * in between (a NaN lambda blends). */
double homotopyLimiter(DATA* data, const LimiterSystem& s) {
  // The limiter relations are evaluated at every lambda, even at 0, where their result is not
  // used.
  const double actual = limiterActual(data, s);
  const double u = data->algebraics[s.u];
  const double lambda = globalData->homotopyLambda[s.lambda];
  // The end points return their value directly instead of through the blend, where an infinite
  // input times a zero weight would give NaN.
  if (lambda == 1.0) return actual;
  if (lambda == 0.0) return u;
  // With an input of 5, uMax 3 and lambda 0.5 this is 0.5 * 3 + 0.5 * 5 = 4.
  return lambda * actual + (1.0 - lambda) * u;
}

// Sets a trial point of the system. The equations that follow read a[y] and the homotopy limiter
// reads lambda, so both must be in place before either is evaluated.
void store(DATA* data, const LimiterSystem& s, double lambda, double x) {
  globalData->homotopyLambda[s.lambda] = lambda;
  data->algebraics[s.y] = x;
}

/* Block 0: states from their start parameters, launch switch, direction normalisation
 * and the controller up to its limiter input. */
int chunkFunction_0(DATA* data) {
  double* const X = data->states;
  double* const DX = data->derivatives;
  double* const A = data->algebraics;
  const double* const P = data->parameters;
  // Outside a discrete evaluation the states keep their values. The reset has to precede the
  // derivative blocks, which read x[0] here and x[1] in blocks 2 and 4.
  if (data->discreteEvaluation) {
    X[1] = P[55];
    X[0] = P[17];
  }
  booleanStep(data, &A[37], P[91], P[92]);
  A[10] = absValue(A[214]);
  A[11] = absValue(A[215]);
  A[12] = absValue(A[216]);
  // The weighted sum of magnitudes divides all three components. With weights 1 and a direction of
  // (1, -2, 1) it is 4, and the normalised components are 0.25, -0.5 and 0.25. If it is 0,
  // linearEquation leaves each component at its old value.
  A[13] = add3(P[11], A[10], P[12], A[11], P[13], A[12]);
  linearEquation(data, BLT_INIT, 9, &A[16],
                 "altitudeConverter2.directionConverter1.satelliteNormalize1.y3", A[13],
                 "altitudeConverter2.directionConverter1.satelliteNormalize1.division3.u2", A[216],
                 "direction[3]");
  linearEquation(data, BLT_INIT, 10, &A[15],
                 "altitudeConverter2.directionConverter1.satelliteNormalize1.y2", A[13],
                 "altitudeConverter2.directionConverter1.satelliteNormalize1.division3.u2", A[215],
                 "direction[2]");
  linearEquation(data, BLT_INIT, 11, &A[14],
                 "altitudeConverter2.directionConverter1.satelliteNormalize1.y1", A[13],
                 "altitudeConverter2.directionConverter1.satelliteNormalize1.division3.u2", A[214],
                 "direction[1]");
  A[20] = add(P[22], P[118], P[23], A[217]);
  A[23] = derivativeBlockOutput(data, P[16], A[20], X[0], P[14],
                                "controller.addD.y - controller.D.x", "controller.D.T");
  // Output and derivative use the same input, state and time constant, but each call repeats the
  // zero-gain test and the division, so a zero time constant with an active gain is reported by
  // both.
  DX[0] = derivativeBlockDerivative(data, P[16], A[20], X[0], P[14],
                                    "controller.addD.y - controller.D.x", "controller.D.T");
  A[21] = add(P[24], P[118], P[25], A[217]);
  A[22] = gain(P[21], A[21]);
  A[24] = add3(P[26], A[22], P[27], A[23], P[28], P[20]);
  // This is the input of system 1. Blocks 2 to 4 do not write it, so it stays fixed while that
  // system is iterated.
  A[25] = gain(P[29], A[24]);
  // The blocks return 1 even when linearEquation failed; such a failure shows only in
  // modelErrorCode.
  return 1;
}

/* Block 1: system 1 at its homotopy parameter. */
int chunkFunction_1(DATA* data) {
  data->algebraics[SYSTEM_1.y] = homotopyLimiter(data, SYSTEM_1);
  return 1;
}

/* Block 2: the forward controller up to its limiter input. */
int chunkFunction_2(DATA* data) {
  double* const X = data->states;
  double* const A = data->algebraics;
  const double* const P = data->parameters;
  // The output of system 1 enters here, so this block must run again whenever a[35] changes.
  A[36] = gain(P[90], A[35]);
  A[28] = add(P[62], P[117], P[63], A[36]);
  A[29] = gain(P[59], A[28]);
  A[27] = add(P[60], P[117], P[61], A[36]);
  A[30] = derivativeBlockOutput(data, P[54], A[27], X[1], P[52],
                                "forward_controller.addD.y - forward_controller.D.x",
                                "forward_controller.D.T");
  A[31] = add3(P[64], A[29], P[65], A[30], P[66], P[58]);
  // This is the input of system 2; block 4 leaves it unchanged.
  A[32] = gain(P[67], A[31]);
  return 1;
}

/* Block 3: system 2 at its homotopy parameter. */
int chunkFunction_3(DATA* data) {
  data->algebraics[SYSTEM_3.y] = homotopyLimiter(data, SYSTEM_3);
  return 1;
}

/* Block 4: switches, forward derivative, launch-force steps, position normalisation,
 * sums and control errors, then the limiter assertions. */
int chunkFunction_4(DATA* data) {
  modelica_string buffers[ASSERTION_BUFFERS];
  double* const X = data->states;
  double* const DX = data->derivatives;
  double* const A = data->algebraics;
  const double* const P = data->parameters;
  // The normalised direction is scaled by a[34], the output of system 2, so these products are
  // valid only after block 3. The switches below pass them on while a[37] is non-zero and give
  // p[7] otherwise.
  A[17] = A[14] * A[34];
  A[50] = switchValue(A[17], A[37], P[7]);
  A[18] = A[15] * A[34];
  A[51] = switchValue(A[18], A[37], P[7]);
  A[19] = A[16] * A[34];
  A[52] = switchValue(A[19], A[37], P[7]);
  DX[1] = derivativeBlockDerivative(data, P[54], A[27], X[1], P[52],
                                    "forward_controller.addD.y - forward_controller.D.x",
                                    "forward_controller.D.T");
  // The steps are summed in pairs. With weights 1, offsets 0, heights 8 and -8 and start times 1
  // and 3, a[44] is 0 at first, 8 from time 1 and 0 again from time 3.
  A[38] = step(P[100], P[101], P[99]);
  A[40] = step(P[106], P[107], P[105]);
  A[42] = step(P[112], P[113], P[111]);
  A[39] = step(P[103], P[104], P[102]);
  A[44] = add(P[93], A[38], P[94], A[39]);
  A[41] = step(P[109], P[110], P[108]);
  A[45] = add(P[95], A[40], P[96], A[41]);
  A[43] = step(P[115], P[116], P[114]);
  A[46] = add(P[97], A[42], P[98], A[43]);
  A[0] = absValue(A[218]);
  A[1] = absValue(A[219]);
  A[2] = absValue(A[220]);
  // The position is normalised as the direction is in block 0: this sum is the shared coefficient
  // of the three equations below, and a zero sum leaves a[4] to a[6] at their old values.
  A[3] = add3(P[4], A[0], P[5], A[1], P[6], A[2]);
  linearEquation(data, BLT_INIT, 48, &A[6],
                 "altitudeConverter1.directionConverter1.satelliteNormalize1.y3", A[3],
                 "altitudeConverter1.directionConverter1.satelliteNormalize1.division3.u2", A[220],
                 "position[3]");
  linearEquation(data, BLT_INIT, 49, &A[5],
                 "altitudeConverter1.directionConverter1.satelliteNormalize1.y2", A[3],
                 "altitudeConverter1.directionConverter1.satelliteNormalize1.division3.u2", A[219],
                 "position[2]");
  linearEquation(data, BLT_INIT, 50, &A[4],
                 "altitudeConverter1.directionConverter1.satelliteNormalize1.y1", A[3],
                 "altitudeConverter1.directionConverter1.satelliteNormalize1.division3.u2", A[218],
                 "position[1]");
  // Here the scale is a[35], the output of system 1, with p[0] as the value of the switches when
  // a[37] is zero.
  A[9] = A[6] * A[35];
  A[8] = A[5] * A[35];
  A[7] = A[4] * A[35];
  A[49] = switchValue(A[9], A[37], P[0]);
  A[55] = A[49] + A[52];
  A[48] = switchValue(A[8], A[37], P[0]);
  A[54] = A[48] + A[51];
  A[47] = switchValue(A[7], A[37], P[0]);
  A[53] = A[47] + A[50];
  // a[56] to a[58], which output_function copies to the outputs, each add a launch-force sum to
  // the two switched parts of their axis.
  A[58] = A[46] + A[55];
  A[57] = A[45] + A[54];
  A[56] = A[44] + A[53];
  A[33] = P[117] - A[36];
  A[26] = P[118] - A[217];
  // The check comes last because it can throw; by then every variable of the block has been
  // stored.
  limiterAssertions(data, BLT_INIT, 65, 66, buffers);
  return 1;
}

/* The equations that follow system 2: block 4. */
int chunkFunction_3_aggregate(DATA* data) {
  const memory_state_t mark = get_memory_state();
  const bool ok = chunkFunction_4(data) == 1;
  restore_memory_state(mark);
  return ok ? 1 : 0;
}

/* The equations that follow system 1: block 2, system 2 at lambda 0, block 4. */
int chunkFunction_1_aggregate(DATA* data) {
  const memory_state_t mark = get_memory_state();
  // Block 2 has to come first, since it computes the input a[32] that system 2 reads.
  bool ok = chunkFunction_2(data) == 1;
  if (ok) {
    // At lambda 0 system 2 just passes a[32] on to a[34], so its limiter does not act while system
    // 1 is being solved. Its own homotopy sequence brings the limiter in later.
    globalData->homotopyLambda[SYSTEM_3.lambda] = 0.0;
    ok = chunkFunction_3(data) == 1 && chunkFunction_3_aggregate(data) == 1;
  }
  restore_memory_state(mark);
  return ok ? 1 : 0;
}

/* ---- Homotopy callbacks, shared by both systems ---- */

int homotopyResidual(const LimiterSystem& s, const double* x, double* residual) {
  DATA* const data = localData;
  data->algebraics[s.y] = x[0];
  try {
    // The residual is the trial value minus the homotopy limiter: with input 5, uMax 3, lambda 1
    // and x = 4 it is 1, and it vanishes at x = 3. Lambda must already be in homotopyLambda.
    residual[0] = data->algebraics[s.y] - homotopyLimiter(data, s);
  } catch (const TerminateSimulationException&) {
    // A large finite residual replaces the exception, which therefore does not pass through the
    // solver that called back.
    residual[0] = FAILED_RESIDUAL;
  }
  return 0;
}

// Gives one column of the derivative of x - (lambda * actual + (1 - lambda) * u): column 1 is with
// respect to lambda, column 2 with respect to x. Another column number leaves jacobian unwritten.
int homotopyJacobian(const LimiterSystem& s, const double* lambda, const double* x,
                     double* jacobian, const int* column) {
  DATA* const data = localData;
  data->algebraics[s.y] = x[0];
  globalData->homotopyLambda[s.lambda] = *lambda;
  const memory_state_t mark = get_memory_state();
  oskm_log_queue_t* const queue = data->logQueue->queue;
  // The check point limits the rollback to messages queued from here on. modelErrorCode is not
  // cleared first, so an error left by an earlier evaluation also keeps them.
  oskm_log_queue_check_point(queue);
  try {
    if (*column == 1) {
      // With input 5 and uMax 3 this is -(3 - 5) = 2: raising lambda lowers the blend and so
      // raises the residual.
      jacobian[0] = -(limiterActual(data, s) - data->algebraics[s.u]);
    } else if (*column == 2) {
      jacobian[0] = 1.0;
    }
    /* Messages of a successful derivative evaluation are noise; a failure keeps them. */
    if (modelErrorCode == MODEL_ERROR_NONE) oskm_log_queue_rollback(queue);
  } catch (const TerminateSimulationException&) {
  }
  restore_memory_state(mark);
  return 0;
}

}  // namespace

/* ---- System 1 ---- */

int chunkFunction_1_homotopy_residual(const double* x, double* residual) {
  return homotopyResidual(SYSTEM_1, x, residual);
}

// Evaluates the system at a trial point: stores lambda and x, runs the equations that depend on
// a[35], then forms the residual. Success is 1 and failure 0, whereas the residual function
// returns 0.
int chunkFunction_1_homotopy(const double*, const double* lambda, const double* x,
                             double* residual) {
  DATA* const data = localData;
  store(data, SYSTEM_1, *lambda, x[0]);
  if (chunkFunction_1_aggregate(data) != 1) return 0;
  chunkFunction_1_homotopy_residual(x, residual);
  return 1;
}

int chunkFunction_1_homotopy_jacobian(const double*, const double* lambda, const double* x,
                                      double* jacobian, int* column) {
  return homotopyJacobian(SYSTEM_1, lambda, x, jacobian, column);
}

// Unlike the homotopy callback, this runs block 1 too, which replaces the stored x by the
// limiter's value at lambda. The following equations then use that value, and no residual is
// formed.
bool chunkFunction_1_wrapper(const double* lambda, double* x) {
  DATA* const data = localData;
  store(data, SYSTEM_1, *lambda, x[0]);
  return chunkFunction_1(data) == 1 && chunkFunction_1_aggregate(data) == 1;
}

// The start value is the a[35] already in the record, which initial_function has computed at
// lambda 0 before the solver runs.
void chunkFunction_1_homotopy_init(double* x) { x[0] = localData->algebraics[SYSTEM_1.y]; }

/* ---- System 2 ---- */

int chunkFunction_3_homotopy_residual(const double* x, double* residual) {
  return homotopyResidual(SYSTEM_3, x, residual);
}

int chunkFunction_3_homotopy(const double*, const double* lambda, const double* x,
                             double* residual) {
  DATA* const data = localData;
  store(data, SYSTEM_3, *lambda, x[0]);
  // Only block 4 depends on a[34], so a trial point of this system does not repeat block 2 or
  // disturb system 1.
  if (chunkFunction_3_aggregate(data) != 1) return 0;
  chunkFunction_3_homotopy_residual(x, residual);
  return 1;
}

int chunkFunction_3_homotopy_jacobian(const double*, const double* lambda, const double* x,
                                      double* jacobian, int* column) {
  return homotopyJacobian(SYSTEM_3, lambda, x, jacobian, column);
}

bool chunkFunction_3_wrapper(const double* lambda, double* x) {
  DATA* const data = localData;
  store(data, SYSTEM_3, *lambda, x[0]);
  return chunkFunction_3(data) == 1 && chunkFunction_3_aggregate(data) == 1;
}

// The record holds a[34] from the evaluations for system 1, which ran this limiter at lambda 0, so
// the search starts from the unlimited input a[32].
void chunkFunction_3_homotopy_init(double* x) { x[0] = localData->algebraics[SYSTEM_3.y]; }

/* ---- Entry points ---- */

int initial_function(void) {
  DATA* const data = localData;
  const memory_state_t mark = get_memory_state();
  modelErrorCode = MODEL_ERROR_NONE;
  if (chunkFunction_0(data) == 1) {
    // At lambda 0 the limiter of system 1 passes its input through, so one direct pass through the
    // blocks gives a consistent start point without iteration.
    globalData->homotopyLambda[SYSTEM_1.lambda] = 0.0;
    if (chunkFunction_1(data) == 1 && chunkFunction_1_aggregate(data) == 1) {
      savePreAllVariables(data);
      // System 1 goes first because its result determines a[32]. In the reverse order a[34] would
      // be solved for an input that changes afterwards.
      execute_homotopy_sequencef(1, chunkFunction_1_homotopy, chunkFunction_1_homotopy_jacobian,
                                 chunkFunction_1_wrapper, chunkFunction_1_homotopy_init);
      // The first sequence has changed a[35] and the variables computed from it, so the save is
      // repeated before system 2 is solved.
      savePreAllVariables(data);
      execute_homotopy_sequencef(1, chunkFunction_3_homotopy, chunkFunction_3_homotopy_jacobian,
                                 chunkFunction_3_wrapper, chunkFunction_3_homotopy_init);
      initializeSlackVariables();
    }
  }
  restore_memory_state(mark);
  // The result is 0 even when a block stopped the sequence.
  return 0;
}

// Evaluates no equation but does clear modelErrorCode, so a code left by initial_function has to
// be read before this call.
int initial_residual(void) {
  const memory_state_t mark = get_memory_state();
  modelErrorCode = MODEL_ERROR_NONE;
  restore_memory_state(mark);
  return 0;
}

int initialize_blocks_init(void*) {
  modelErrorCode = MODEL_ERROR_NONE;
  return 0;
}
