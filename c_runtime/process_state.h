/* Every process-wide object of the runtime, the numerical routines and the engine, with a
 * reset that only tests call (so that each test starts from the state of a fresh process).
 *
 * The unit serves one live instance per process; the objects below are shared by every
 * instance and live for the whole process. Each is declared in the header named beside it.
 *
 * Runtime (c_runtime/), reset by resetRuntimeStateForTests:
 *   globalData           oskm_global.h      record of the newest instance; engine and
 *                                           integrators read the active record through it
 *   modelErrorCode       oskm_error_codes.h result of the last model evaluation
 *   subsysVerbosities    oskm_log_minimal.h verbosity per log subsystem, raised by
 *                                           setSubsysVerbosities, never lowered
 *   MSG_BUFFER           oskm_log_minimal.h text of the message being formatted
 *   current_state        memory_pool.h      fill marks of the ten memory pools
 *   (the ten pools)      memory_pool.cpp    scratch storage behind the marks; contents
 *                                           are never read before they are written
 *
 * Numerical routines (numerics/), reset by resetProcessStateForTests:
 *   ierode_              numerics.h         stop request of the DAE integrator
 *   xeruni_              numerics.h         output units of the SLATEC-style message handler;
 *                                           empty (read as unit 0) until xsetua_ sets them
 *   (static locals)      numerics/ sources  scratch values of the Fortran-style routines:
 *                                           the DAE integrators and their shared driver, the
 *                                           message handlers, the minimisers; every call
 *                                           sets them before reading them
 *   (message buffers)    ddasrt.cpp,        texts and numbers of the integrators' messages;
 *                        ddassl_driver.cpp  each message writes them before handing them on
 *   (working storage)    nelmead.cpp,       the simplex, its values and the surface-fit
 *                        bigden.cpp         matrices of nelmead_; the angle coefficients
 *                                           of bigden_; every call sets them before
 *                                           reading them
 *
 * Engine (simulation/), reset by resetProcessStateForTests:
 *   timeEventQueue       time_events.h      future time events of the active instance
 *   delayHandler         time_events.h      discrete delays, feeding timeEventQueue
 *   tooMuchWorkCounter   solver_dasrt.h     consecutive too-much-work continuations
 *   atolZeroIterations   solver_dasrt.h     absolute-tolerance resets of the integrator
 *   (residual scratch)   solver_dasrt.cpp   derivatives of the residual's model evaluation,
 *                                           grown to the largest state count; every
 *                                           evaluation writes it before reading it
 *   The nonlinear solvers and the state selection keep all their state in the record.
 *
 * Model (defined by the model, generated or test model; not reset here):
 *   localData            model_interface.h  record the model's equations work on; every
 *                                           instantiation and every test fixture sets it
 *   modelErrorSource     model_interface.h  equation function that failed in event
 *                                           iteration; EventIteration clears it at entry
 *   *_bound_equation,    model/ascent_fmu_tables.h  writable tables of the generated
 *   *_save_result                           model, filled at load; nothing writes them after
 */
#ifndef PROCESS_STATE_H
#define PROCESS_STATE_H

/* Tests only: puts the runtime's objects back to their state at load (record pointer
 * null, no model error, verbosities 0, message buffer empty, pool marks 0). */
void resetRuntimeStateForTests(void);

/* Tests only: resetRuntimeStateForTests, and the numerical routines' and the engine's
 * objects back to their state at load (empty queue, no delays, counters 0, stop request 0,
 * empty message-unit list).
 * Defined by the engine: a test binary that calls it links a model. */
void resetProcessStateForTests(void);

#endif
