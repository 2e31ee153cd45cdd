/* The model data record DATA shared by generated model and engine, with sub-records and flags. */
#ifndef SIMULATION_DATA_H
#define SIMULATION_DATA_H

#include <stddef.h>
#include <stdint.h>

#include "c_runtime/ascent_export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Records owned by other modules; DATA only points at them. */
struct EventData;
struct oskm_log_queue_t;
struct oskm_callbacks_t;
struct DSSInfo;

/* ---- Array selection ----------------------------------------------------
 * A 32-bit bit set handed to initializeDataStruc, allocateDataMembers,
 * freeDataMembers, osk_model_create and osk_model_destroy. Each bit selects
 * value arrays; an array whose count is 0 is never allocated (its field stays
 * null). homotopyLambda, equationSystemsInit, equationSystemsOde and clocks
 * do not depend on the flags. */
typedef uint32_t DATA_FLAGS;
enum {
  DATA_STATES = 0x1,                  /* states, lastEventStates */
  DATA_DERIVATIVES = 0x2,             /* derivatives, lastEventDerivatives */
  DATA_ALGEBRAICS = 0x8,              /* algebraics, lastEventAlgebraics, stringAlgebraics */
  DATA_PARAMETERS = 0x10,             /* parameters, stringParameters */
  DATA_INITIAL_RESIDUALS = 0x20,      /* initialResiduals */
  DATA_INPUTS = 0x40,                 /* inputs */
  DATA_OUTPUTS = 0x80,                /* outputs */
  DATA_GROUP = 0x200,                 /* groupIndex, the three group buffers and cursors */
  DATA_EXTRA_VALUES = 0x800,          /* extraValuesA, extraValuesB */
  DATA_PARAMETER_FLAGS = 0x1000,      /* parameterFlags */
  DATA_ZERO_CROSSING_EPS = 0x2000000, /* zeroCrossingEps */
  DATA_ALL = 0x7fffffff               /* every array; the co-simulation layer passes this */
};

/* ---- Variable attribute bits (states_var_attr, algebraics_var_attr,
 * parameters_var_attr) ---------------------------------------------------- */
enum {
  VAR_ATTR_INTEGER = 1,       /* Integer or enumeration type */
  VAR_ATTR_DISCRETE_TYPE = 2, /* Boolean, Integer or enumeration type */
  VAR_ATTR_DISCRETE = 8,      /* discrete-time variable or parameter */
  VAR_ATTR_BIT16 = 16,        /* carried by some Boolean parameters; nothing reads it */
  VAR_ATTR_INPUT = 32         /* top-level input */
};

/* ---- Sub-records (allocated by the engine, owned by the record) --------- */

/* The experiment: created by osk_model_create with its defaults. */
typedef struct ExperimentInfo {
  double startTime; /* default 0.0 */
  double stopTime;  /* default 1.0 */
  uint32_t stopTimeDefined;
  double tolerance; /* stored only when the environment defines one */
  uint32_t toleranceDefined;
  double zeroCrossingEpsilon; /* 1e-10: zero-crossing hysteresis */
  double residualTolerance;   /* 1e-12: threshold of the generated linear equations */
  double comparisonEpsilon;   /* DBL_EPSILON: relative epsilon of tolerant comparisons */
} ExperimentInfo;

/* One equation block of the initialization or simulation sequence. */
typedef struct EquationSystemInfo {
  uint32_t flags;   /* 0 initially; 2 marks a block that did not converge during event iteration */
  double reservedA; /* -1.0 initially */
  double reservedB; /* -1.0 initially */
} EquationSystemInfo;

/* One sub-clock: five words, all 0 when allocated. */
typedef struct SubClockInfo {
  uint64_t words[5];
} SubClockInfo;

/* One clock: words set to 0 and 2, four zero words, sub-clocks allocated on first use. */
typedef struct ClockInfo {
  uint32_t wordA;    /* 0 */
  uint32_t wordB;    /* 2 */
  uint64_t words[4]; /* 0 */
  SubClockInfo* subClocks;
} ClockInfo;

/* Holder of the instance's deferred log queue; created by osk_model_create. */
typedef struct LogQueueHolder {
  struct oskm_log_queue_t* queue;
} LogQueueHolder;

/* ---- The record --------------------------------------------------------
 * "Table" fields point at the generated constant tables and are never freed;
 * value arrays are allocated by allocateDataMembers according to DATA_FLAGS
 * and freed by freeDataMembers; counts are fixed by initializeDataStruc.
 * Reserved fields exist for other models of the same runtime; nothing here
 * reads them. */
typedef struct DATA {
  double* states;      /* [nStates], from states_start */
  double* derivatives; /* [nStates], zero */
  double* algebraics;  /* [nAlgebraics], from algebraics_start; also inputs, outputs, Booleans,
                          Integers */
  double* parameters;  /* [nParameters], from parameters_start */
  double* inputs;      /* [nInputs], from inputs_start; the equations read inputs from algebraics */
  double* outputs;     /* [nOutputs], zero; only output_function writes it */
  double* initialResiduals; /* [nInitialResiduals] */
  double* zeroCrossingEps;  /* [nZeroCrossings] hysteresis offsets */
  double* extraValuesA;     /* [nExtraValues], zero */
  double* extraValuesB;     /* [nExtraValues], zero */
  void* reservedPointerA;
  void* reservedPointerB;
  uint8_t* parameterFlags; /* [nParameters], zero */
  double* lastEventStates; /* values at the last event; relations read them between events */
  double* lastEventDerivatives;
  double* lastEventAlgebraics;
  double lastEventTime;
  void* reservedPointerC;
  const uint8_t* states_init_fixed; /* tables: 1 = the start value is fixed */
  const uint8_t* algebraics_init_fixed;
  const uint8_t* parameters_init_fixed;
  uint8_t* states_bound_equation; /* writable tables: 1 = computed by a binding equation */
  uint8_t* derivatives_bound_equation;
  uint8_t* algebraics_bound_equation;
  uint8_t* parameters_bound_equation;
  uint8_t* string_algebraics_bound_equation; /* null in this model */
  uint8_t* string_parameters_bound_equation; /* null in this model */
  uint32_t* states_save_result;              /* tables of result flags */
  uint32_t* derivatives_save_result;
  uint32_t* algebraics_save_result;
  uint32_t* parameters_save_result;
  const double* states_min;
  const double* algebraics_min;
  const double* parameters_min;
  const double* states_max;
  const double* algebraics_max;
  const double* parameters_max;
  const double* states_start;
  const double* algebraics_start;
  const double* parameters_start;
  const char* const* string_algebraics_start; /* null in this model */
  const char* const* string_parameters_start; /* null in this model */
  const double* inputs_start;
  const double* states_nominal;    /* 0 counts as 1.0 where it is read */
  const uint32_t* states_var_attr; /* attribute bit sets */
  const uint32_t* algebraics_var_attr;
  const uint32_t* parameters_var_attr;
  const uint32_t* stringAlgebraics_var_attr; /* null in this model */
  const uint32_t* stringParameters_var_attr; /* null in this model */
  uint32_t initialization; /* initialization mode: relations compare current values */
  uint32_t reservedFlagA;
  uint32_t reservedFlagB;
  uint32_t updatingZeroCrossingEps; /* function_zeroCrossing then skips the equations */
  uint32_t discreteEvaluation;      /* equations may change discrete values; enables assertions */
  uint32_t eventMode;               /* 0 continuous, 1 event iteration, 2 after the iteration */
  uint32_t reservedFlagC;
  uint32_t reservedFlagD;
  uint32_t reservedFlagE;
  uint64_t* groupIndex; /* [nGroupItems]; freeing it first calls destructExternalObjects */
  uint64_t* groupBufferA;
  uint64_t* groupCursorA;
  uint64_t* groupBufferB;
  uint64_t* groupCursorB;
  uint64_t* groupBufferC;
  uint64_t* groupCursorC;
  uint32_t reservedWords[3];
  int32_t nStates;
  int32_t nAlgebraics;
  int32_t nParameters;
  int32_t nReservedA;
  int32_t nReservedB;
  int32_t nExtraValues;
  int32_t nInputs;
  int32_t nOutputs;
  int32_t nZeroCrossings;
  int32_t nInitialResiduals;
  int32_t nGroupItems;
  int32_t nSensitivityParameters;
  int32_t nStateSets;
  struct DSSInfo** stateSets; /* [nStateSets] dynamic state sets */
  char** stringAlgebraics;    /* [nStringAlgebraics] buffers of STRING_CHAR_ELEMENTS characters */
  char** stringParameters;    /* [nStringParameters] buffers of STRING_CHAR_ELEMENTS characters */
  void* reservedPointerD;
  void* reservedPointerE;
  int32_t nStringAlgebraics;
  int32_t nStringParameters;
  uint32_t reservedWordA;
  uint32_t reservedWordB;
  const char* model_name;
  const char* const* state_names;
  const char* const* derivative_names;
  const char* const* algvars_names;
  const char* const* param_names;
  const char* const* input_names;
  const char* const* output_names;
  const char* const* state_comments;
  const char* const* derivative_comments;
  const char* const* algvars_comments;
  const char* const* param_comments;
  const char* const* input_comments;
  const char* const* output_comments;
  double time;
  double lastOutputTime;       /* output-grid time kept by newTime */
  uint32_t outputPointReached; /* set by newTime when it lands on the output grid */
  size_t nFunctionODECalls;
  size_t nEvents;
  size_t nStepEvents;
  double largestStepSize;  /* initially 0 */
  double smallestStepSize; /* initially 1e99 */
  double reservedReal;     /* 0.001 after allocateDataMembers */
  uint32_t reservedFlagF;
  uint32_t reservedFlagG;
  size_t nEquationSystemsInit; /* a block's index is the number its messages print */
  size_t nEquationSystemsOde;
  EquationSystemInfo* equationSystemsInit;
  EquationSystemInfo* equationSystemsOde;
  uint32_t mixedSystemFailed; /* read after event iteration */
  /* Set by a model that has no mixed systems: no block flag can then report one that did
   * not converge, and the event iteration leaves the flags alone. 0 (unknown) otherwise. */
  uint8_t noMixedSystems;
  size_t nHomotopySystems;
  double* homotopyLambda; /* [nHomotopySystems] homotopy parameter of each system */
  size_t nClocks;
  ClockInfo* clocks;           /* [nClocks] */
  struct EventData* eventData; /* the event block */
  ExperimentInfo* experiment;
  void* extraBlock;         /* freed by osk_model_destroy when set; nothing sets it */
  LogQueueHolder* logQueue; /* the instance's deferred log queue */
  const struct oskm_callbacks_t* callbacks; /* logger binding of every log call of the instance */
  uint64_t reservedReals[4];
  uint32_t terminateRequested;  /* the model asked to terminate */
  const char* terminateMessage; /* logged when termination was requested */
  uint32_t reservedFlagH;
  uint32_t reservedFlagI;
  uint32_t updatingParameters; /* the engine re-evaluates parameters and discrete variables */
  uint32_t checkAssertions;    /* evaluate the model's assertions */
  uint32_t timeEventFired;     /* the current event is a time event */
  uint32_t atEvent;            /* an event is being handled: relations compare current values */
} DATA;

#ifdef __cplusplus
}
#endif

#endif
