/* Description tables of the AscentPilot model. */
/* Generated from model/ascent_pilot_tables.json by tools/generate_model_tables.py; do not edit. */
#include "model/ascent_fmu_tables.h"

#include <float.h>

// The tables keep one row per variable, as generated.
// clang-format off
// Exported through the declarations in the header.
extern "C" {

const uint32_t HIDE_NONE = 1u;
const uint32_t HIDE_TRUE = 2u;
const uint32_t HIDE_FALSE = 4u;
const uint32_t STORE_TRUE = 8u;
const uint32_t STORE_FALSE = 16u;

const char* const* string_algebraics_start = nullptr;
const char* const* string_parameters_start = nullptr;
const uint32_t* stringAlgebraics_var_attr = nullptr;
const uint32_t* stringParameters_var_attr = nullptr;
uint8_t* string_algebraics_bound_equation = nullptr;
uint8_t* string_parameters_bound_equation = nullptr;

const char* const state_names[] = {
    "controller.D.x",  // 0
    "forward_controller.D.x",  // 1
};
const char* const derivative_names[] = {
    "der(controller.D.x)",  // 0
    "der(forward_controller.D.x)",  // 1
};
const char* const algvars_names[] = {
    "altitudeConverter1.directionConverter1.satelliteNormalize1.add31.u1",  // 0
    "altitudeConverter1.directionConverter1.satelliteNormalize1.add31.u2",  // 1
    "altitudeConverter1.directionConverter1.satelliteNormalize1.add31.u3",  // 2
    "altitudeConverter1.directionConverter1.satelliteNormalize1.division3.u2",  // 3
    "altitudeConverter1.directionConverter1.satelliteNormalize1.y1",  // 4
    "altitudeConverter1.directionConverter1.satelliteNormalize1.y2",  // 5
    "altitudeConverter1.directionConverter1.satelliteNormalize1.y3",  // 6
    "altitudeConverter1.switch1.u1",  // 7
    "altitudeConverter1.switch2.u1",  // 8
    "altitudeConverter1.switch3.u1",  // 9
    "altitudeConverter2.directionConverter1.satelliteNormalize1.add31.u1",  // 10
    "altitudeConverter2.directionConverter1.satelliteNormalize1.add31.u2",  // 11
    "altitudeConverter2.directionConverter1.satelliteNormalize1.add31.u3",  // 12
    "altitudeConverter2.directionConverter1.satelliteNormalize1.division3.u2",  // 13
    "altitudeConverter2.directionConverter1.satelliteNormalize1.y1",  // 14
    "altitudeConverter2.directionConverter1.satelliteNormalize1.y2",  // 15
    "altitudeConverter2.directionConverter1.satelliteNormalize1.y3",  // 16
    "altitudeConverter2.switch1.u1",  // 17
    "altitudeConverter2.switch2.u1",  // 18
    "altitudeConverter2.switch3.u1",  // 19
    "controller.addD.y",  // 20
    "controller.addP.y",  // 21
    "controller.addPID.u1",  // 22
    "controller.addPID.u2",  // 23
    "controller.gainPID.u",  // 24
    "controller.limiter.u",  // 25
    "controller.controlError",  // 26
    "forward_controller.addD.y",  // 27
    "forward_controller.addP.y",  // 28
    "forward_controller.addPID.u1",  // 29
    "forward_controller.addPID.u2",  // 30
    "forward_controller.gainPID.u",  // 31
    "forward_controller.limiter.u",  // 32
    "forward_controller.controlError",  // 33
    "forward_controller.y",  // 34
    "gain1.u",  // 35
    "gain1.y",  // 36
    "launchSwitch.y",  // 37
    "satelliteLaunchControl1.launch_force_x.y",  // 38
    "satelliteLaunchControl1.launch_force_x1.y",  // 39
    "satelliteLaunchControl1.launch_force_y.y",  // 40
    "satelliteLaunchControl1.launch_force_y1.y",  // 41
    "satelliteLaunchControl1.launch_force_z.y",  // 42
    "satelliteLaunchControl1.launch_force_z1.y",  // 43
    "vectorAdd1.u1[1]",  // 44
    "vectorAdd1.u1[2]",  // 45
    "vectorAdd1.u1[3]",  // 46
    "vectorAdd2.u1[1]",  // 47
    "vectorAdd2.u1[2]",  // 48
    "vectorAdd2.u1[3]",  // 49
    "vectorAdd2.u2[1]",  // 50
    "vectorAdd2.u2[2]",  // 51
    "vectorAdd2.u2[3]",  // 52
    "vectorAdd2.y[1]",  // 53
    "vectorAdd2.y[2]",  // 54
    "vectorAdd2.y[3]",  // 55
    "y[1]",  // 56
    "y[2]",  // 57
    "y[3]",  // 58
    "altitudeConverter1.const.y",  // 59
    "altitudeConverter1.directionConverter1.product1.u1",  // 60
    "altitudeConverter1.directionConverter1.product1.u2",  // 61
    "altitudeConverter1.directionConverter1.product1.y",  // 62
    "altitudeConverter1.directionConverter1.product2.u1",  // 63
    "altitudeConverter1.directionConverter1.product2.u2",  // 64
    "altitudeConverter1.directionConverter1.product2.y",  // 65
    "altitudeConverter1.directionConverter1.product3.u1",  // 66
    "altitudeConverter1.directionConverter1.product3.u2",  // 67
    "altitudeConverter1.directionConverter1.product3.y",  // 68
    "altitudeConverter1.directionConverter1.satelliteNormalize1.abs1.u",  // 69
    "altitudeConverter1.directionConverter1.satelliteNormalize1.abs1.y",  // 70
    "altitudeConverter1.directionConverter1.satelliteNormalize1.abs11.u",  // 71
    "altitudeConverter1.directionConverter1.satelliteNormalize1.abs11.y",  // 72
    "altitudeConverter1.directionConverter1.satelliteNormalize1.abs12.u",  // 73
    "altitudeConverter1.directionConverter1.satelliteNormalize1.abs12.y",  // 74
    "altitudeConverter1.directionConverter1.satelliteNormalize1.add31.y",  // 75
    "altitudeConverter1.directionConverter1.satelliteNormalize1.division1.u1",  // 76
    "altitudeConverter1.directionConverter1.satelliteNormalize1.division1.u2",  // 77
    "altitudeConverter1.directionConverter1.satelliteNormalize1.division1.y",  // 78
    "altitudeConverter1.directionConverter1.satelliteNormalize1.division2.u1",  // 79
    "altitudeConverter1.directionConverter1.satelliteNormalize1.division2.u2",  // 80
    "altitudeConverter1.directionConverter1.satelliteNormalize1.division2.y",  // 81
    "altitudeConverter1.directionConverter1.satelliteNormalize1.division3.u1",  // 82
    "altitudeConverter1.directionConverter1.satelliteNormalize1.division3.y",  // 83
    "altitudeConverter1.directionConverter1.satelliteNormalize1.realInput1",  // 84
    "altitudeConverter1.directionConverter1.satelliteNormalize1.realInput2",  // 85
    "altitudeConverter1.directionConverter1.satelliteNormalize1.realInput3",  // 86
    "altitudeConverter1.directionConverter1.direction[1]",  // 87
    "altitudeConverter1.directionConverter1.direction[2]",  // 88
    "altitudeConverter1.directionConverter1.direction[3]",  // 89
    "altitudeConverter1.directionConverter1.force",  // 90
    "altitudeConverter1.directionConverter1.y[1]",  // 91
    "altitudeConverter1.directionConverter1.y[2]",  // 92
    "altitudeConverter1.directionConverter1.y[3]",  // 93
    "altitudeConverter1.switch1.u2",  // 94
    "altitudeConverter1.switch1.u3",  // 95
    "altitudeConverter1.switch1.y",  // 96
    "altitudeConverter1.switch2.u2",  // 97
    "altitudeConverter1.switch2.u3",  // 98
    "altitudeConverter1.switch2.y",  // 99
    "altitudeConverter1.switch3.u2",  // 100
    "altitudeConverter1.switch3.u3",  // 101
    "altitudeConverter1.switch3.y",  // 102
    "altitudeConverter1.force",  // 103
    "altitudeConverter1.on",  // 104
    "altitudeConverter1.u[1]",  // 105
    "altitudeConverter1.u[2]",  // 106
    "altitudeConverter1.u[3]",  // 107
    "altitudeConverter1.y[1]",  // 108
    "altitudeConverter1.y[2]",  // 109
    "altitudeConverter1.y[3]",  // 110
    "altitudeConverter2.const.y",  // 111
    "altitudeConverter2.directionConverter1.product1.u1",  // 112
    "altitudeConverter2.directionConverter1.product1.u2",  // 113
    "altitudeConverter2.directionConverter1.product1.y",  // 114
    "altitudeConverter2.directionConverter1.product2.u1",  // 115
    "altitudeConverter2.directionConverter1.product2.u2",  // 116
    "altitudeConverter2.directionConverter1.product2.y",  // 117
    "altitudeConverter2.directionConverter1.product3.u1",  // 118
    "altitudeConverter2.directionConverter1.product3.u2",  // 119
    "altitudeConverter2.directionConverter1.product3.y",  // 120
    "altitudeConverter2.directionConverter1.satelliteNormalize1.abs1.u",  // 121
    "altitudeConverter2.directionConverter1.satelliteNormalize1.abs1.y",  // 122
    "altitudeConverter2.directionConverter1.satelliteNormalize1.abs11.u",  // 123
    "altitudeConverter2.directionConverter1.satelliteNormalize1.abs11.y",  // 124
    "altitudeConverter2.directionConverter1.satelliteNormalize1.abs12.u",  // 125
    "altitudeConverter2.directionConverter1.satelliteNormalize1.abs12.y",  // 126
    "altitudeConverter2.directionConverter1.satelliteNormalize1.add31.y",  // 127
    "altitudeConverter2.directionConverter1.satelliteNormalize1.division1.u1",  // 128
    "altitudeConverter2.directionConverter1.satelliteNormalize1.division1.u2",  // 129
    "altitudeConverter2.directionConverter1.satelliteNormalize1.division1.y",  // 130
    "altitudeConverter2.directionConverter1.satelliteNormalize1.division2.u1",  // 131
    "altitudeConverter2.directionConverter1.satelliteNormalize1.division2.u2",  // 132
    "altitudeConverter2.directionConverter1.satelliteNormalize1.division2.y",  // 133
    "altitudeConverter2.directionConverter1.satelliteNormalize1.division3.u1",  // 134
    "altitudeConverter2.directionConverter1.satelliteNormalize1.division3.y",  // 135
    "altitudeConverter2.directionConverter1.satelliteNormalize1.realInput1",  // 136
    "altitudeConverter2.directionConverter1.satelliteNormalize1.realInput2",  // 137
    "altitudeConverter2.directionConverter1.satelliteNormalize1.realInput3",  // 138
    "altitudeConverter2.directionConverter1.direction[1]",  // 139
    "altitudeConverter2.directionConverter1.direction[2]",  // 140
    "altitudeConverter2.directionConverter1.direction[3]",  // 141
    "altitudeConverter2.directionConverter1.force",  // 142
    "altitudeConverter2.directionConverter1.y[1]",  // 143
    "altitudeConverter2.directionConverter1.y[2]",  // 144
    "altitudeConverter2.directionConverter1.y[3]",  // 145
    "altitudeConverter2.switch1.u2",  // 146
    "altitudeConverter2.switch1.u3",  // 147
    "altitudeConverter2.switch1.y",  // 148
    "altitudeConverter2.switch2.u2",  // 149
    "altitudeConverter2.switch2.u3",  // 150
    "altitudeConverter2.switch2.y",  // 151
    "altitudeConverter2.switch3.u2",  // 152
    "altitudeConverter2.switch3.u3",  // 153
    "altitudeConverter2.switch3.y",  // 154
    "altitudeConverter2.force",  // 155
    "altitudeConverter2.on",  // 156
    "altitudeConverter2.u[1]",  // 157
    "altitudeConverter2.u[2]",  // 158
    "altitudeConverter2.u[3]",  // 159
    "altitudeConverter2.y[1]",  // 160
    "altitudeConverter2.y[2]",  // 161
    "altitudeConverter2.y[3]",  // 162
    "controller.D.u",  // 163
    "controller.D.y",  // 164
    "controller.Izero.y",  // 165
    "controller.P.u",  // 166
    "controller.P.y",  // 167
    "controller.addD.u1",  // 168
    "controller.addD.u2",  // 169
    "controller.addP.u1",  // 170
    "controller.addP.u2",  // 171
    "controller.addPID.u3",  // 172
    "controller.addPID.y",  // 173
    "controller.gainPID.y",  // 174
    "controller.limiter.y",  // 175
    "controller.u_m",  // 176
    "controller.u_s",  // 177
    "controller.y",  // 178
    "forward_controller.D.u",  // 179
    "forward_controller.D.y",  // 180
    "forward_controller.Izero.y",  // 181
    "forward_controller.P.u",  // 182
    "forward_controller.P.y",  // 183
    "forward_controller.addD.u1",  // 184
    "forward_controller.addD.u2",  // 185
    "forward_controller.addP.u1",  // 186
    "forward_controller.addP.u2",  // 187
    "forward_controller.addPID.u3",  // 188
    "forward_controller.addPID.y",  // 189
    "forward_controller.gainPID.y",  // 190
    "forward_controller.limiter.y",  // 191
    "forward_controller.u_m",  // 192
    "forward_controller.u_s",  // 193
    "satelliteLaunchControl1.add1.u1",  // 194
    "satelliteLaunchControl1.add1.u2",  // 195
    "satelliteLaunchControl1.add1.y",  // 196
    "satelliteLaunchControl1.add2.u1",  // 197
    "satelliteLaunchControl1.add2.u2",  // 198
    "satelliteLaunchControl1.add2.y",  // 199
    "satelliteLaunchControl1.add3.u1",  // 200
    "satelliteLaunchControl1.add3.u2",  // 201
    "satelliteLaunchControl1.add3.y",  // 202
    "satelliteLaunchControl1.y[1]",  // 203
    "satelliteLaunchControl1.y[2]",  // 204
    "satelliteLaunchControl1.y[3]",  // 205
    "target_force.y",  // 206
    "target_height.y",  // 207
    "vectorAdd1.u2[1]",  // 208
    "vectorAdd1.u2[2]",  // 209
    "vectorAdd1.u2[3]",  // 210
    "vectorAdd1.y[1]",  // 211
    "vectorAdd1.y[2]",  // 212
    "vectorAdd1.y[3]",  // 213
    "direction[1]",  // 214
    "direction[2]",  // 215
    "direction[3]",  // 216
    "height",  // 217
    "position[1]",  // 218
    "position[2]",  // 219
    "position[3]",  // 220
};
const char* const param_names[] = {
    "altitudeConverter1.const.k",  // 0
    "altitudeConverter1.directionConverter1.satelliteNormalize1.abs1.generateEvent",  // 1
    "altitudeConverter1.directionConverter1.satelliteNormalize1.abs11.generateEvent",  // 2
    "altitudeConverter1.directionConverter1.satelliteNormalize1.abs12.generateEvent",  // 3
    "altitudeConverter1.directionConverter1.satelliteNormalize1.add31.k1",  // 4
    "altitudeConverter1.directionConverter1.satelliteNormalize1.add31.k2",  // 5
    "altitudeConverter1.directionConverter1.satelliteNormalize1.add31.k3",  // 6
    "altitudeConverter2.const.k",  // 7
    "altitudeConverter2.directionConverter1.satelliteNormalize1.abs1.generateEvent",  // 8
    "altitudeConverter2.directionConverter1.satelliteNormalize1.abs11.generateEvent",  // 9
    "altitudeConverter2.directionConverter1.satelliteNormalize1.abs12.generateEvent",  // 10
    "altitudeConverter2.directionConverter1.satelliteNormalize1.add31.k1",  // 11
    "altitudeConverter2.directionConverter1.satelliteNormalize1.add31.k2",  // 12
    "altitudeConverter2.directionConverter1.satelliteNormalize1.add31.k3",  // 13
    "controller.D.T",  // 14
    "controller.D.initType",  // 15
    "controller.D.k",  // 16
    "controller.D.x_start",  // 17
    "controller.D.y_start",  // 18
    "controller.D.zeroGain",  // 19
    "controller.Izero.k",  // 20
    "controller.P.k",  // 21
    "controller.addD.k1",  // 22
    "controller.addD.k2",  // 23
    "controller.addP.k1",  // 24
    "controller.addP.k2",  // 25
    "controller.addPID.k1",  // 26
    "controller.addPID.k2",  // 27
    "controller.addPID.k3",  // 28
    "controller.gainPID.k",  // 29
    "controller.limiter.limitsAtInit",  // 30
    "controller.limiter.strict",  // 31
    "controller.limiter.uMax",  // 32
    "controller.limiter.uMin",  // 33
    "controller.Nd",  // 34
    "controller.Ni",  // 35
    "controller.Td",  // 36
    "controller.Ti",  // 37
    "controller.controllerType",  // 38
    "controller.initType",  // 39
    "controller.k",  // 40
    "controller.limitsAtInit",  // 41
    "controller.strict",  // 42
    "controller.wd",  // 43
    "controller.with_D",  // 44
    "controller.with_I",  // 45
    "controller.wp",  // 46
    "controller.xd_start",  // 47
    "controller.xi_start",  // 48
    "controller.yMax",  // 49
    "controller.yMin",  // 50
    "controller.y_start",  // 51
    "forward_controller.D.T",  // 52
    "forward_controller.D.initType",  // 53
    "forward_controller.D.k",  // 54
    "forward_controller.D.x_start",  // 55
    "forward_controller.D.y_start",  // 56
    "forward_controller.D.zeroGain",  // 57
    "forward_controller.Izero.k",  // 58
    "forward_controller.P.k",  // 59
    "forward_controller.addD.k1",  // 60
    "forward_controller.addD.k2",  // 61
    "forward_controller.addP.k1",  // 62
    "forward_controller.addP.k2",  // 63
    "forward_controller.addPID.k1",  // 64
    "forward_controller.addPID.k2",  // 65
    "forward_controller.addPID.k3",  // 66
    "forward_controller.gainPID.k",  // 67
    "forward_controller.limiter.limitsAtInit",  // 68
    "forward_controller.limiter.strict",  // 69
    "forward_controller.limiter.uMax",  // 70
    "forward_controller.limiter.uMin",  // 71
    "forward_controller.Nd",  // 72
    "forward_controller.Ni",  // 73
    "forward_controller.Td",  // 74
    "forward_controller.Ti",  // 75
    "forward_controller.controllerType",  // 76
    "forward_controller.initType",  // 77
    "forward_controller.k",  // 78
    "forward_controller.limitsAtInit",  // 79
    "forward_controller.strict",  // 80
    "forward_controller.wd",  // 81
    "forward_controller.with_D",  // 82
    "forward_controller.with_I",  // 83
    "forward_controller.wp",  // 84
    "forward_controller.xd_start",  // 85
    "forward_controller.xi_start",  // 86
    "forward_controller.yMax",  // 87
    "forward_controller.yMin",  // 88
    "forward_controller.y_start",  // 89
    "gain1.k",  // 90
    "launchSwitch.startTime",  // 91
    "launchSwitch.startValue",  // 92
    "satelliteLaunchControl1.add1.k1",  // 93
    "satelliteLaunchControl1.add1.k2",  // 94
    "satelliteLaunchControl1.add2.k1",  // 95
    "satelliteLaunchControl1.add2.k2",  // 96
    "satelliteLaunchControl1.add3.k1",  // 97
    "satelliteLaunchControl1.add3.k2",  // 98
    "satelliteLaunchControl1.launch_force_x.height",  // 99
    "satelliteLaunchControl1.launch_force_x.offset",  // 100
    "satelliteLaunchControl1.launch_force_x.startTime",  // 101
    "satelliteLaunchControl1.launch_force_x1.height",  // 102
    "satelliteLaunchControl1.launch_force_x1.offset",  // 103
    "satelliteLaunchControl1.launch_force_x1.startTime",  // 104
    "satelliteLaunchControl1.launch_force_y.height",  // 105
    "satelliteLaunchControl1.launch_force_y.offset",  // 106
    "satelliteLaunchControl1.launch_force_y.startTime",  // 107
    "satelliteLaunchControl1.launch_force_y1.height",  // 108
    "satelliteLaunchControl1.launch_force_y1.offset",  // 109
    "satelliteLaunchControl1.launch_force_y1.startTime",  // 110
    "satelliteLaunchControl1.launch_force_z.height",  // 111
    "satelliteLaunchControl1.launch_force_z.offset",  // 112
    "satelliteLaunchControl1.launch_force_z.startTime",  // 113
    "satelliteLaunchControl1.launch_force_z1.height",  // 114
    "satelliteLaunchControl1.launch_force_z1.offset",  // 115
    "satelliteLaunchControl1.launch_force_z1.startTime",  // 116
    "target_force.k",  // 117
    "target_height.k",  // 118
};
const char* const input_names[] = {
    "direction[1]",  // 0
    "direction[2]",  // 1
    "direction[3]",  // 2
    "height",  // 3
    "position[1]",  // 4
    "position[2]",  // 5
    "position[3]",  // 6
};
const char* const output_names[] = {
    "y[1]", "y[2]", "y[3]",
};
const char* const state_comments[] = {
    "State of block",  // 0
    "State of block",  // 1
};
const char* const derivative_comments[] = {
    "Derivative of x ",  // 0
    "Derivative of x ",  // 1
};
const char* const algvars_comments[] = {
    "Connector 1 of Real input signals",  // 0 altitudeConverter1.directionConverter1.satelliteNormalize1.add31.u1
    "Connector 2 of Real input signals",  // 1 altitudeConverter1.directionConverter1.satelliteNormalize1.add31.u2
    "Connector 3 of Real input signals",  // 2 altitudeConverter1.directionConverter1.satelliteNormalize1.add31.u3
    "Connector of Real input signal 2",  // 3 altitudeConverter1.directionConverter1.satelliteNormalize1.division3.u2
    "",  // 4 altitudeConverter1.directionConverter1.satelliteNormalize1.y1
    "",  // 5 altitudeConverter1.directionConverter1.satelliteNormalize1.y2
    "",  // 6 altitudeConverter1.directionConverter1.satelliteNormalize1.y3
    "Connector of first Real input signal",  // 7 altitudeConverter1.switch1.u1
    "Connector of first Real input signal",  // 8 altitudeConverter1.switch2.u1
    "Connector of first Real input signal",  // 9 altitudeConverter1.switch3.u1
    "Connector 1 of Real input signals",  // 10 altitudeConverter2.directionConverter1.satelliteNormalize1.add31.u1
    "Connector 2 of Real input signals",  // 11 altitudeConverter2.directionConverter1.satelliteNormalize1.add31.u2
    "Connector 3 of Real input signals",  // 12 altitudeConverter2.directionConverter1.satelliteNormalize1.add31.u3
    "Connector of Real input signal 2",  // 13 altitudeConverter2.directionConverter1.satelliteNormalize1.division3.u2
    "",  // 14 altitudeConverter2.directionConverter1.satelliteNormalize1.y1
    "",  // 15 altitudeConverter2.directionConverter1.satelliteNormalize1.y2
    "",  // 16 altitudeConverter2.directionConverter1.satelliteNormalize1.y3
    "Connector of first Real input signal",  // 17 altitudeConverter2.switch1.u1
    "Connector of first Real input signal",  // 18 altitudeConverter2.switch2.u1
    "Connector of first Real input signal",  // 19 altitudeConverter2.switch3.u1
    "Connector of Real output signal",  // 20 controller.addD.y
    "Connector of Real output signal",  // 21 controller.addP.y
    "Connector 1 of Real input signals",  // 22 controller.addPID.u1
    "Connector 2 of Real input signals",  // 23 controller.addPID.u2
    "Input signal connector",  // 24 controller.gainPID.u
    "Connector of Real input signal",  // 25 controller.limiter.u
    "Control error (set point - measurement)",  // 26 controller.controlError
    "Connector of Real output signal",  // 27 forward_controller.addD.y
    "Connector of Real output signal",  // 28 forward_controller.addP.y
    "Connector 1 of Real input signals",  // 29 forward_controller.addPID.u1
    "Connector 2 of Real input signals",  // 30 forward_controller.addPID.u2
    "Input signal connector",  // 31 forward_controller.gainPID.u
    "Connector of Real input signal",  // 32 forward_controller.limiter.u
    "Control error (set point - measurement)",  // 33 forward_controller.controlError
    "Connector of actuator output signal",  // 34 forward_controller.y
    "Input signal connector",  // 35 gain1.u
    "Output signal connector",  // 36 gain1.y
    "Connector of Boolean output signal [:#(type=Boolean)]",  // 37 launchSwitch.y
    "Connector of Real output signal",  // 38 satelliteLaunchControl1.launch_force_x.y
    "Connector of Real output signal",  // 39 satelliteLaunchControl1.launch_force_x1.y
    "Connector of Real output signal",  // 40 satelliteLaunchControl1.launch_force_y.y
    "Connector of Real output signal",  // 41 satelliteLaunchControl1.launch_force_y1.y
    "Connector of Real output signal",  // 42 satelliteLaunchControl1.launch_force_z.y
    "Connector of Real output signal",  // 43 satelliteLaunchControl1.launch_force_z1.y
    "",  // 44 vectorAdd1.u1[1]
    "",  // 45 vectorAdd1.u1[2]
    "",  // 46 vectorAdd1.u1[3]
    "",  // 47 vectorAdd2.u1[1]
    "",  // 48 vectorAdd2.u1[2]
    "",  // 49 vectorAdd2.u1[3]
    "",  // 50 vectorAdd2.u2[1]
    "",  // 51 vectorAdd2.u2[2]
    "",  // 52 vectorAdd2.u2[3]
    "",  // 53 vectorAdd2.y[1]
    "",  // 54 vectorAdd2.y[2]
    "",  // 55 vectorAdd2.y[3]
    "",  // 56 y[1]
    "",  // 57 y[2]
    "",  // 58 y[3]
    "Connector of Real output signal",  // 59 altitudeConverter1.const.y
    "Connector of Real input signal 1",  // 60 altitudeConverter1.directionConverter1.product1.u1
    "Connector of Real input signal 2",  // 61 altitudeConverter1.directionConverter1.product1.u2
    "Connector of Real output signal",  // 62 altitudeConverter1.directionConverter1.product1.y
    "Connector of Real input signal 1",  // 63 altitudeConverter1.directionConverter1.product2.u1
    "Connector of Real input signal 2",  // 64 altitudeConverter1.directionConverter1.product2.u2
    "Connector of Real output signal",  // 65 altitudeConverter1.directionConverter1.product2.y
    "Connector of Real input signal 1",  // 66 altitudeConverter1.directionConverter1.product3.u1
    "Connector of Real input signal 2",  // 67 altitudeConverter1.directionConverter1.product3.u2
    "Connector of Real output signal",  // 68 altitudeConverter1.directionConverter1.product3.y
    "Connector of Real input signal",  // 69 altitudeConverter1.directionConverter1.satelliteNormalize1.abs1.u
    "Connector of Real output signal",  // 70 altitudeConverter1.directionConverter1.satelliteNormalize1.abs1.y
    "Connector of Real input signal",  // 71 altitudeConverter1.directionConverter1.satelliteNormalize1.abs11.u
    "Connector of Real output signal",  // 72 altitudeConverter1.directionConverter1.satelliteNormalize1.abs11.y
    "Connector of Real input signal",  // 73 altitudeConverter1.directionConverter1.satelliteNormalize1.abs12.u
    "Connector of Real output signal",  // 74 altitudeConverter1.directionConverter1.satelliteNormalize1.abs12.y
    "Connector of Real output signals",  // 75 altitudeConverter1.directionConverter1.satelliteNormalize1.add31.y
    "Connector of Real input signal 1",  // 76 altitudeConverter1.directionConverter1.satelliteNormalize1.division1.u1
    "Connector of Real input signal 2",  // 77 altitudeConverter1.directionConverter1.satelliteNormalize1.division1.u2
    "Connector of Real output signal",  // 78 altitudeConverter1.directionConverter1.satelliteNormalize1.division1.y
    "Connector of Real input signal 1",  // 79 altitudeConverter1.directionConverter1.satelliteNormalize1.division2.u1
    "Connector of Real input signal 2",  // 80 altitudeConverter1.directionConverter1.satelliteNormalize1.division2.u2
    "Connector of Real output signal",  // 81 altitudeConverter1.directionConverter1.satelliteNormalize1.division2.y
    "Connector of Real input signal 1",  // 82 altitudeConverter1.directionConverter1.satelliteNormalize1.division3.u1
    "Connector of Real output signal",  // 83 altitudeConverter1.directionConverter1.satelliteNormalize1.division3.y
    "",  // 84 altitudeConverter1.directionConverter1.satelliteNormalize1.realInput1
    "",  // 85 altitudeConverter1.directionConverter1.satelliteNormalize1.realInput2
    "",  // 86 altitudeConverter1.directionConverter1.satelliteNormalize1.realInput3
    "",  // 87 altitudeConverter1.directionConverter1.direction[1]
    "",  // 88 altitudeConverter1.directionConverter1.direction[2]
    "",  // 89 altitudeConverter1.directionConverter1.direction[3]
    "",  // 90 altitudeConverter1.directionConverter1.force
    "",  // 91 altitudeConverter1.directionConverter1.y[1]
    "",  // 92 altitudeConverter1.directionConverter1.y[2]
    "",  // 93 altitudeConverter1.directionConverter1.y[3]
    "Connector of Boolean input signal [:#(type=Boolean)]",  // 94 altitudeConverter1.switch1.u2
    "Connector of second Real input signal",  // 95 altitudeConverter1.switch1.u3
    "Connector of Real output signal",  // 96 altitudeConverter1.switch1.y
    "Connector of Boolean input signal [:#(type=Boolean)]",  // 97 altitudeConverter1.switch2.u2
    "Connector of second Real input signal",  // 98 altitudeConverter1.switch2.u3
    "Connector of Real output signal",  // 99 altitudeConverter1.switch2.y
    "Connector of Boolean input signal [:#(type=Boolean)]",  // 100 altitudeConverter1.switch3.u2
    "Connector of second Real input signal",  // 101 altitudeConverter1.switch3.u3
    "Connector of Real output signal",  // 102 altitudeConverter1.switch3.y
    "",  // 103 altitudeConverter1.force
    " [:#(type=Boolean)]",  // 104 altitudeConverter1.on
    "",  // 105 altitudeConverter1.u[1]
    "",  // 106 altitudeConverter1.u[2]
    "",  // 107 altitudeConverter1.u[3]
    "",  // 108 altitudeConverter1.y[1]
    "",  // 109 altitudeConverter1.y[2]
    "",  // 110 altitudeConverter1.y[3]
    "Connector of Real output signal",  // 111 altitudeConverter2.const.y
    "Connector of Real input signal 1",  // 112 altitudeConverter2.directionConverter1.product1.u1
    "Connector of Real input signal 2",  // 113 altitudeConverter2.directionConverter1.product1.u2
    "Connector of Real output signal",  // 114 altitudeConverter2.directionConverter1.product1.y
    "Connector of Real input signal 1",  // 115 altitudeConverter2.directionConverter1.product2.u1
    "Connector of Real input signal 2",  // 116 altitudeConverter2.directionConverter1.product2.u2
    "Connector of Real output signal",  // 117 altitudeConverter2.directionConverter1.product2.y
    "Connector of Real input signal 1",  // 118 altitudeConverter2.directionConverter1.product3.u1
    "Connector of Real input signal 2",  // 119 altitudeConverter2.directionConverter1.product3.u2
    "Connector of Real output signal",  // 120 altitudeConverter2.directionConverter1.product3.y
    "Connector of Real input signal",  // 121 altitudeConverter2.directionConverter1.satelliteNormalize1.abs1.u
    "Connector of Real output signal",  // 122 altitudeConverter2.directionConverter1.satelliteNormalize1.abs1.y
    "Connector of Real input signal",  // 123 altitudeConverter2.directionConverter1.satelliteNormalize1.abs11.u
    "Connector of Real output signal",  // 124 altitudeConverter2.directionConverter1.satelliteNormalize1.abs11.y
    "Connector of Real input signal",  // 125 altitudeConverter2.directionConverter1.satelliteNormalize1.abs12.u
    "Connector of Real output signal",  // 126 altitudeConverter2.directionConverter1.satelliteNormalize1.abs12.y
    "Connector of Real output signals",  // 127 altitudeConverter2.directionConverter1.satelliteNormalize1.add31.y
    "Connector of Real input signal 1",  // 128 altitudeConverter2.directionConverter1.satelliteNormalize1.division1.u1
    "Connector of Real input signal 2",  // 129 altitudeConverter2.directionConverter1.satelliteNormalize1.division1.u2
    "Connector of Real output signal",  // 130 altitudeConverter2.directionConverter1.satelliteNormalize1.division1.y
    "Connector of Real input signal 1",  // 131 altitudeConverter2.directionConverter1.satelliteNormalize1.division2.u1
    "Connector of Real input signal 2",  // 132 altitudeConverter2.directionConverter1.satelliteNormalize1.division2.u2
    "Connector of Real output signal",  // 133 altitudeConverter2.directionConverter1.satelliteNormalize1.division2.y
    "Connector of Real input signal 1",  // 134 altitudeConverter2.directionConverter1.satelliteNormalize1.division3.u1
    "Connector of Real output signal",  // 135 altitudeConverter2.directionConverter1.satelliteNormalize1.division3.y
    "",  // 136 altitudeConverter2.directionConverter1.satelliteNormalize1.realInput1
    "",  // 137 altitudeConverter2.directionConverter1.satelliteNormalize1.realInput2
    "",  // 138 altitudeConverter2.directionConverter1.satelliteNormalize1.realInput3
    "",  // 139 altitudeConverter2.directionConverter1.direction[1]
    "",  // 140 altitudeConverter2.directionConverter1.direction[2]
    "",  // 141 altitudeConverter2.directionConverter1.direction[3]
    "",  // 142 altitudeConverter2.directionConverter1.force
    "",  // 143 altitudeConverter2.directionConverter1.y[1]
    "",  // 144 altitudeConverter2.directionConverter1.y[2]
    "",  // 145 altitudeConverter2.directionConverter1.y[3]
    "Connector of Boolean input signal [:#(type=Boolean)]",  // 146 altitudeConverter2.switch1.u2
    "Connector of second Real input signal",  // 147 altitudeConverter2.switch1.u3
    "Connector of Real output signal",  // 148 altitudeConverter2.switch1.y
    "Connector of Boolean input signal [:#(type=Boolean)]",  // 149 altitudeConverter2.switch2.u2
    "Connector of second Real input signal",  // 150 altitudeConverter2.switch2.u3
    "Connector of Real output signal",  // 151 altitudeConverter2.switch2.y
    "Connector of Boolean input signal [:#(type=Boolean)]",  // 152 altitudeConverter2.switch3.u2
    "Connector of second Real input signal",  // 153 altitudeConverter2.switch3.u3
    "Connector of Real output signal",  // 154 altitudeConverter2.switch3.y
    "",  // 155 altitudeConverter2.force
    " [:#(type=Boolean)]",  // 156 altitudeConverter2.on
    "",  // 157 altitudeConverter2.u[1]
    "",  // 158 altitudeConverter2.u[2]
    "",  // 159 altitudeConverter2.u[3]
    "",  // 160 altitudeConverter2.y[1]
    "",  // 161 altitudeConverter2.y[2]
    "",  // 162 altitudeConverter2.y[3]
    "Connector of Real input signal",  // 163 controller.D.u
    "Connector of Real output signal",  // 164 controller.D.y
    "Connector of Real output signal",  // 165 controller.Izero.y
    "Input signal connector",  // 166 controller.P.u
    "Output signal connector",  // 167 controller.P.y
    "Connector of Real input signal 1",  // 168 controller.addD.u1
    "Connector of Real input signal 2",  // 169 controller.addD.u2
    "Connector of Real input signal 1",  // 170 controller.addP.u1
    "Connector of Real input signal 2",  // 171 controller.addP.u2
    "Connector 3 of Real input signals",  // 172 controller.addPID.u3
    "Connector of Real output signals",  // 173 controller.addPID.y
    "Output signal connector",  // 174 controller.gainPID.y
    "Connector of Real output signal",  // 175 controller.limiter.y
    "Connector of measurement input signal",  // 176 controller.u_m
    "Connector of setpoint input signal",  // 177 controller.u_s
    "Connector of actuator output signal",  // 178 controller.y
    "Connector of Real input signal",  // 179 forward_controller.D.u
    "Connector of Real output signal",  // 180 forward_controller.D.y
    "Connector of Real output signal",  // 181 forward_controller.Izero.y
    "Input signal connector",  // 182 forward_controller.P.u
    "Output signal connector",  // 183 forward_controller.P.y
    "Connector of Real input signal 1",  // 184 forward_controller.addD.u1
    "Connector of Real input signal 2",  // 185 forward_controller.addD.u2
    "Connector of Real input signal 1",  // 186 forward_controller.addP.u1
    "Connector of Real input signal 2",  // 187 forward_controller.addP.u2
    "Connector 3 of Real input signals",  // 188 forward_controller.addPID.u3
    "Connector of Real output signals",  // 189 forward_controller.addPID.y
    "Output signal connector",  // 190 forward_controller.gainPID.y
    "Connector of Real output signal",  // 191 forward_controller.limiter.y
    "Connector of measurement input signal",  // 192 forward_controller.u_m
    "Connector of setpoint input signal",  // 193 forward_controller.u_s
    "Connector of Real input signal 1",  // 194 satelliteLaunchControl1.add1.u1
    "Connector of Real input signal 2",  // 195 satelliteLaunchControl1.add1.u2
    "Connector of Real output signal",  // 196 satelliteLaunchControl1.add1.y
    "Connector of Real input signal 1",  // 197 satelliteLaunchControl1.add2.u1
    "Connector of Real input signal 2",  // 198 satelliteLaunchControl1.add2.u2
    "Connector of Real output signal",  // 199 satelliteLaunchControl1.add2.y
    "Connector of Real input signal 1",  // 200 satelliteLaunchControl1.add3.u1
    "Connector of Real input signal 2",  // 201 satelliteLaunchControl1.add3.u2
    "Connector of Real output signal",  // 202 satelliteLaunchControl1.add3.y
    "",  // 203 satelliteLaunchControl1.y[1]
    "",  // 204 satelliteLaunchControl1.y[2]
    "",  // 205 satelliteLaunchControl1.y[3]
    "Connector of Real output signal",  // 206 target_force.y
    "Connector of Real output signal",  // 207 target_height.y
    "",  // 208 vectorAdd1.u2[1]
    "",  // 209 vectorAdd1.u2[2]
    "",  // 210 vectorAdd1.u2[3]
    "",  // 211 vectorAdd1.y[1]
    "",  // 212 vectorAdd1.y[2]
    "",  // 213 vectorAdd1.y[3]
    "",  // 214 direction[1]
    "",  // 215 direction[2]
    "",  // 216 direction[3]
    "",  // 217 height
    "",  // 218 position[1]
    "",  // 219 position[2]
    "",  // 220 position[3]
};
const char* const param_comments[] = {
    "Constant output value",  // 0 altitudeConverter1.const.k
    "Choose whether events shall be generated [:#(type=Boolean)]",  // 1 altitudeConverter1.directionConverter1.satelliteNormalize1.abs1.generateEvent
    "Choose whether events shall be generated [:#(type=Boolean)]",  // 2 altitudeConverter1.directionConverter1.satelliteNormalize1.abs11.generateEvent
    "Choose whether events shall be generated [:#(type=Boolean)]",  // 3 altitudeConverter1.directionConverter1.satelliteNormalize1.abs12.generateEvent
    "Gain of upper input",  // 4 altitudeConverter1.directionConverter1.satelliteNormalize1.add31.k1
    "Gain of middle input",  // 5 altitudeConverter1.directionConverter1.satelliteNormalize1.add31.k2
    "Gain of lower input",  // 6 altitudeConverter1.directionConverter1.satelliteNormalize1.add31.k3
    "Constant output value",  // 7 altitudeConverter2.const.k
    "Choose whether events shall be generated [:#(type=Boolean)]",  // 8 altitudeConverter2.directionConverter1.satelliteNormalize1.abs1.generateEvent
    "Choose whether events shall be generated [:#(type=Boolean)]",  // 9 altitudeConverter2.directionConverter1.satelliteNormalize1.abs11.generateEvent
    "Choose whether events shall be generated [:#(type=Boolean)]",  // 10 altitudeConverter2.directionConverter1.satelliteNormalize1.abs12.generateEvent
    "Gain of upper input",  // 11 altitudeConverter2.directionConverter1.satelliteNormalize1.add31.k1
    "Gain of middle input",  // 12 altitudeConverter2.directionConverter1.satelliteNormalize1.add31.k2
    "Gain of lower input",  // 13 altitudeConverter2.directionConverter1.satelliteNormalize1.add31.k3
    "Time constants (T>0 required; T=0 is ideal derivative block) [s]",  // 14 controller.D.T
    "Type of initialization (1: no init, 2: steady state, 3: initial state, 4: initial output) [:#(type=enumeration(NoInit, SteadyState, InitialState, InitialOutput))]",  // 15 controller.D.initType
    "Gains [1]",  // 16 controller.D.k
    "Initial or guess value of state",  // 17 controller.D.x_start
    "Initial value of output (= state)",  // 18 controller.D.y_start
    " [:#(type=Boolean)]",  // 19 controller.D.zeroGain
    "Constant output value",  // 20 controller.Izero.k
    "Gain value multiplied with input signal [1]",  // 21 controller.P.k
    "Gain of upper input",  // 22 controller.addD.k1
    "Gain of lower input",  // 23 controller.addD.k2
    "Gain of upper input",  // 24 controller.addP.k1
    "Gain of lower input",  // 25 controller.addP.k2
    "Gain of upper input",  // 26 controller.addPID.k1
    "Gain of middle input",  // 27 controller.addPID.k2
    "Gain of lower input",  // 28 controller.addPID.k3
    "Gain value multiplied with input signal [1]",  // 29 controller.gainPID.k
    "Has no longer an effect and is only kept for backwards compatibility (the implementation uses now the homotopy operator) [:#(type=Boolean)]",  // 30 controller.limiter.limitsAtInit
    "= true, if strict limits with noEvent(..) [:#(type=Boolean)]",  // 31 controller.limiter.strict
    "Upper limits of input signals",  // 32 controller.limiter.uMax
    "Lower limits of input signals",  // 33 controller.limiter.uMin
    "The higher Nd, the more ideal the derivative block",  // 34 controller.Nd
    "Ni*Ti is time constant of anti-windup compensation",  // 35 controller.Ni
    "Time constant of Derivative block [s]",  // 36 controller.Td
    "Time constant of Integrator block [s]",  // 37 controller.Ti
    "Type of controller [:#(type=enumeration(P, PI, PD, PID))]",  // 38 controller.controllerType
    "Type of initialization (1: no init, 2: steady state, 3: initial state, 4: initial output) [:#(type=enumeration(NoInit, SteadyState, InitialState, InitialOutput, DoNotUse_InitialIntegratorState))]",  // 39 controller.initType
    "Gain of controller [1]",  // 40 controller.k
    "= false, if limits are ignored during initialization [:#(type=Boolean)]",  // 41 controller.limitsAtInit
    "= true, if strict limits with noEvent(..) [:#(type=Boolean)]",  // 42 controller.strict
    "Set-point weight for Derivative block (0..1)",  // 43 controller.wd
    " [:#(type=Boolean)]",  // 44 controller.with_D
    " [:#(type=Boolean)]",  // 45 controller.with_I
    "Set-point weight for Proportional block (0..1)",  // 46 controller.wp
    "Initial or guess value for state of derivative block",  // 47 controller.xd_start
    "Initial or guess value value for integrator output (= integrator state)",  // 48 controller.xi_start
    "Upper limit of output",  // 49 controller.yMax
    "Lower limit of output",  // 50 controller.yMin
    "Initial value of output",  // 51 controller.y_start
    "Time constants (T>0 required; T=0 is ideal derivative block) [s]",  // 52 forward_controller.D.T
    "Type of initialization (1: no init, 2: steady state, 3: initial state, 4: initial output) [:#(type=enumeration(NoInit, SteadyState, InitialState, InitialOutput))]",  // 53 forward_controller.D.initType
    "Gains [1]",  // 54 forward_controller.D.k
    "Initial or guess value of state",  // 55 forward_controller.D.x_start
    "Initial value of output (= state)",  // 56 forward_controller.D.y_start
    " [:#(type=Boolean)]",  // 57 forward_controller.D.zeroGain
    "Constant output value",  // 58 forward_controller.Izero.k
    "Gain value multiplied with input signal [1]",  // 59 forward_controller.P.k
    "Gain of upper input",  // 60 forward_controller.addD.k1
    "Gain of lower input",  // 61 forward_controller.addD.k2
    "Gain of upper input",  // 62 forward_controller.addP.k1
    "Gain of lower input",  // 63 forward_controller.addP.k2
    "Gain of upper input",  // 64 forward_controller.addPID.k1
    "Gain of middle input",  // 65 forward_controller.addPID.k2
    "Gain of lower input",  // 66 forward_controller.addPID.k3
    "Gain value multiplied with input signal [1]",  // 67 forward_controller.gainPID.k
    "Has no longer an effect and is only kept for backwards compatibility (the implementation uses now the homotopy operator) [:#(type=Boolean)]",  // 68 forward_controller.limiter.limitsAtInit
    "= true, if strict limits with noEvent(..) [:#(type=Boolean)]",  // 69 forward_controller.limiter.strict
    "Upper limits of input signals",  // 70 forward_controller.limiter.uMax
    "Lower limits of input signals",  // 71 forward_controller.limiter.uMin
    "The higher Nd, the more ideal the derivative block",  // 72 forward_controller.Nd
    "Ni*Ti is time constant of anti-windup compensation",  // 73 forward_controller.Ni
    "Time constant of Derivative block [s]",  // 74 forward_controller.Td
    "Time constant of Integrator block [s]",  // 75 forward_controller.Ti
    "Type of controller [:#(type=enumeration(P, PI, PD, PID))]",  // 76 forward_controller.controllerType
    "Type of initialization (1: no init, 2: steady state, 3: initial state, 4: initial output) [:#(type=enumeration(NoInit, SteadyState, InitialState, InitialOutput, DoNotUse_InitialIntegratorState))]",  // 77 forward_controller.initType
    "Gain of controller [1]",  // 78 forward_controller.k
    "= false, if limits are ignored during initialization [:#(type=Boolean)]",  // 79 forward_controller.limitsAtInit
    "= true, if strict limits with noEvent(..) [:#(type=Boolean)]",  // 80 forward_controller.strict
    "Set-point weight for Derivative block (0..1)",  // 81 forward_controller.wd
    " [:#(type=Boolean)]",  // 82 forward_controller.with_D
    " [:#(type=Boolean)]",  // 83 forward_controller.with_I
    "Set-point weight for Proportional block (0..1)",  // 84 forward_controller.wp
    "Initial or guess value for state of derivative block",  // 85 forward_controller.xd_start
    "Initial or guess value value for integrator output (= integrator state)",  // 86 forward_controller.xi_start
    "Upper limit of output",  // 87 forward_controller.yMax
    "Lower limit of output",  // 88 forward_controller.yMin
    "Initial value of output",  // 89 forward_controller.y_start
    "Gain value multiplied with input signal [1]",  // 90 gain1.k
    "Time instant of step start [s]",  // 91 launchSwitch.startTime
    "Output before startTime [:#(type=Boolean)]",  // 92 launchSwitch.startValue
    "Gain of upper input",  // 93 satelliteLaunchControl1.add1.k1
    "Gain of lower input",  // 94 satelliteLaunchControl1.add1.k2
    "Gain of upper input",  // 95 satelliteLaunchControl1.add2.k1
    "Gain of lower input",  // 96 satelliteLaunchControl1.add2.k2
    "Gain of upper input",  // 97 satelliteLaunchControl1.add3.k1
    "Gain of lower input",  // 98 satelliteLaunchControl1.add3.k2
    "Height of step",  // 99 satelliteLaunchControl1.launch_force_x.height
    "Offset of output signal y",  // 100 satelliteLaunchControl1.launch_force_x.offset
    "Output y = offset for time < startTime [s]",  // 101 satelliteLaunchControl1.launch_force_x.startTime
    "Height of step",  // 102 satelliteLaunchControl1.launch_force_x1.height
    "Offset of output signal y",  // 103 satelliteLaunchControl1.launch_force_x1.offset
    "Output y = offset for time < startTime [s]",  // 104 satelliteLaunchControl1.launch_force_x1.startTime
    "Height of step",  // 105 satelliteLaunchControl1.launch_force_y.height
    "Offset of output signal y",  // 106 satelliteLaunchControl1.launch_force_y.offset
    "Output y = offset for time < startTime [s]",  // 107 satelliteLaunchControl1.launch_force_y.startTime
    "Height of step",  // 108 satelliteLaunchControl1.launch_force_y1.height
    "Offset of output signal y",  // 109 satelliteLaunchControl1.launch_force_y1.offset
    "Output y = offset for time < startTime [s]",  // 110 satelliteLaunchControl1.launch_force_y1.startTime
    "Height of step",  // 111 satelliteLaunchControl1.launch_force_z.height
    "Offset of output signal y",  // 112 satelliteLaunchControl1.launch_force_z.offset
    "Output y = offset for time < startTime [s]",  // 113 satelliteLaunchControl1.launch_force_z.startTime
    "Height of step",  // 114 satelliteLaunchControl1.launch_force_z1.height
    "Offset of output signal y",  // 115 satelliteLaunchControl1.launch_force_z1.offset
    "Output y = offset for time < startTime [s]",  // 116 satelliteLaunchControl1.launch_force_z1.startTime
    "Constant output value",  // 117 target_force.k
    "Constant output value",  // 118 target_height.k
};
const char* const input_comments[] = {
    "", "", "", "", "", "", "",
};
const char* const output_comments[] = {
    "", "", "",
};
const double states_start[] = {
    0.0, 0.0,
};
const double algebraics_start[] = {
    0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
    0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
    0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
    0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
    0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
    0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
    0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
    0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
    0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
    0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
    0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
    0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
    0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
    0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
    0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
    0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
    0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
    0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
    0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
    0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
    0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
    0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
    0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
    0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
    0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
    0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
    0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
    0.0, 0.0, 0.0, 0.0, 0.0,
};
const double parameters_start[] = {
    0.0,  // 0 altitudeConverter1.const.k
    0.0,  // 1 altitudeConverter1.directionConverter1.satelliteNormalize1.abs1.generateEvent
    0.0,  // 2 altitudeConverter1.directionConverter1.satelliteNormalize1.abs11.generateEvent
    0.0,  // 3 altitudeConverter1.directionConverter1.satelliteNormalize1.abs12.generateEvent
    1.0,  // 4 altitudeConverter1.directionConverter1.satelliteNormalize1.add31.k1
    1.0,  // 5 altitudeConverter1.directionConverter1.satelliteNormalize1.add31.k2
    1.0,  // 6 altitudeConverter1.directionConverter1.satelliteNormalize1.add31.k3
    0.0,  // 7 altitudeConverter2.const.k
    0.0,  // 8 altitudeConverter2.directionConverter1.satelliteNormalize1.abs1.generateEvent
    0.0,  // 9 altitudeConverter2.directionConverter1.satelliteNormalize1.abs11.generateEvent
    0.0,  // 10 altitudeConverter2.directionConverter1.satelliteNormalize1.abs12.generateEvent
    1.0,  // 11 altitudeConverter2.directionConverter1.satelliteNormalize1.add31.k1
    1.0,  // 12 altitudeConverter2.directionConverter1.satelliteNormalize1.add31.k2
    1.0,  // 13 altitudeConverter2.directionConverter1.satelliteNormalize1.add31.k3
    200.0,  // 14 controller.D.T
    1.0,  // 15 controller.D.initType
    2000.0,  // 16 controller.D.k
    0.0,  // 17 controller.D.x_start
    0.0,  // 18 controller.D.y_start
    0.0,  // 19 controller.D.zeroGain
    0.0,  // 20 controller.Izero.k
    1.0,  // 21 controller.P.k
    0.0,  // 22 controller.addD.k1
    -1.0,  // 23 controller.addD.k2
    1.0,  // 24 controller.addP.k1
    -1.0,  // 25 controller.addP.k2
    1.0,  // 26 controller.addPID.k1
    1.0,  // 27 controller.addPID.k2
    1.0,  // 28 controller.addPID.k3
    10.0,  // 29 controller.gainPID.k
    1.0,  // 30 controller.limiter.limitsAtInit
    0.0,  // 31 controller.limiter.strict
    1000000.0,  // 32 controller.limiter.uMax
    -1000000.0,  // 33 controller.limiter.uMin
    10.0,  // 34 controller.Nd
    0.9,  // 35 controller.Ni
    2000.0,  // 36 controller.Td
    0.5,  // 37 controller.Ti
    3.0,  // 38 controller.controllerType
    5.0,  // 39 controller.initType
    10.0,  // 40 controller.k
    1.0,  // 41 controller.limitsAtInit
    0.0,  // 42 controller.strict
    0.0,  // 43 controller.wd
    1.0,  // 44 controller.with_D
    0.0,  // 45 controller.with_I
    1.0,  // 46 controller.wp
    0.0,  // 47 controller.xd_start
    0.0,  // 48 controller.xi_start
    1000000.0,  // 49 controller.yMax
    -1000000.0,  // 50 controller.yMin
    0.0,  // 51 controller.y_start
    100.0,  // 52 forward_controller.D.T
    1.0,  // 53 forward_controller.D.initType
    1000.0,  // 54 forward_controller.D.k
    0.0,  // 55 forward_controller.D.x_start
    0.0,  // 56 forward_controller.D.y_start
    0.0,  // 57 forward_controller.D.zeroGain
    0.0,  // 58 forward_controller.Izero.k
    1.0,  // 59 forward_controller.P.k
    0.0,  // 60 forward_controller.addD.k1
    -1.0,  // 61 forward_controller.addD.k2
    1.0,  // 62 forward_controller.addP.k1
    -1.0,  // 63 forward_controller.addP.k2
    1.0,  // 64 forward_controller.addPID.k1
    1.0,  // 65 forward_controller.addPID.k2
    1.0,  // 66 forward_controller.addPID.k3
    0.1,  // 67 forward_controller.gainPID.k
    1.0,  // 68 forward_controller.limiter.limitsAtInit
    0.0,  // 69 forward_controller.limiter.strict
    1000000.0,  // 70 forward_controller.limiter.uMax
    -1000000.0,  // 71 forward_controller.limiter.uMin
    10.0,  // 72 forward_controller.Nd
    0.9,  // 73 forward_controller.Ni
    1000.0,  // 74 forward_controller.Td
    0.5,  // 75 forward_controller.Ti
    3.0,  // 76 forward_controller.controllerType
    5.0,  // 77 forward_controller.initType
    0.1,  // 78 forward_controller.k
    1.0,  // 79 forward_controller.limitsAtInit
    0.0,  // 80 forward_controller.strict
    0.0,  // 81 forward_controller.wd
    1.0,  // 82 forward_controller.with_D
    0.0,  // 83 forward_controller.with_I
    1.0,  // 84 forward_controller.wp
    0.0,  // 85 forward_controller.xd_start
    0.0,  // 86 forward_controller.xi_start
    1000000.0,  // 87 forward_controller.yMax
    -1000000.0,  // 88 forward_controller.yMin
    0.0,  // 89 forward_controller.y_start
    -1.0,  // 90 gain1.k
    1700.0,  // 91 launchSwitch.startTime
    0.0,  // 92 launchSwitch.startValue
    1.0,  // 93 satelliteLaunchControl1.add1.k1
    1.0,  // 94 satelliteLaunchControl1.add1.k2
    1.0,  // 95 satelliteLaunchControl1.add2.k1
    1.0,  // 96 satelliteLaunchControl1.add2.k2
    1.0,  // 97 satelliteLaunchControl1.add3.k1
    1.0,  // 98 satelliteLaunchControl1.add3.k2
    2319344.33895888,  // 99 satelliteLaunchControl1.launch_force_x.height
    -2319344.33895888,  // 100 satelliteLaunchControl1.launch_force_x.offset
    500.0,  // 101 satelliteLaunchControl1.launch_force_x.startTime
    1348580.9065405,  // 102 satelliteLaunchControl1.launch_force_x1.height
    -1348580.9065405,  // 103 satelliteLaunchControl1.launch_force_x1.offset
    1700.0,  // 104 satelliteLaunchControl1.launch_force_x1.startTime
    726055.60277378,  // 105 satelliteLaunchControl1.launch_force_y.height
    -726055.60277378,  // 106 satelliteLaunchControl1.launch_force_y.offset
    500.0,  // 107 satelliteLaunchControl1.launch_force_y.startTime
    -1966024.53833199,  // 108 satelliteLaunchControl1.launch_force_y1.height
    1966024.53833199,  // 109 satelliteLaunchControl1.launch_force_y1.offset
    1700.0,  // 110 satelliteLaunchControl1.launch_force_y1.startTime
    -5485752.91997554,  // 111 satelliteLaunchControl1.launch_force_z.height
    5485752.91997554,  // 112 satelliteLaunchControl1.launch_force_z.offset
    500.0,  // 113 satelliteLaunchControl1.launch_force_z.startTime
    309962.986807952,  // 114 satelliteLaunchControl1.launch_force_z1.height
    -309962.986807952,  // 115 satelliteLaunchControl1.launch_force_z1.offset
    1700.0,  // 116 satelliteLaunchControl1.launch_force_z1.startTime
    0.0,  // 117 target_force.k
    7500000.0,  // 118 target_height.k
};
const double inputs_start[] = {
    0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
};
const double states_min[] = {
    -DBL_MAX, -DBL_MAX,
};
const double algebraics_min[] = {
    -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX,
    -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX,
    -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX,
    -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX,
    -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX,
    -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX,
    -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX,
    -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX,
    -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX,
    -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX,
    -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX,
    -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX,
    -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX,
    -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX,
    -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX,
    -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX,
    -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX,
    -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX,
    -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX,
    -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX,
    -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX,
    -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX,
    -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX,
    -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX,
    -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX,
    -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX,
    -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX,
    -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX,
};
const double parameters_min[] = {
    -DBL_MAX,  // 0 altitudeConverter1.const.k
    -DBL_MAX,  // 1 altitudeConverter1.directionConverter1.satelliteNormalize1.abs1.generateEvent
    -DBL_MAX,  // 2 altitudeConverter1.directionConverter1.satelliteNormalize1.abs11.generateEvent
    -DBL_MAX,  // 3 altitudeConverter1.directionConverter1.satelliteNormalize1.abs12.generateEvent
    -DBL_MAX,  // 4 altitudeConverter1.directionConverter1.satelliteNormalize1.add31.k1
    -DBL_MAX,  // 5 altitudeConverter1.directionConverter1.satelliteNormalize1.add31.k2
    -DBL_MAX,  // 6 altitudeConverter1.directionConverter1.satelliteNormalize1.add31.k3
    -DBL_MAX,  // 7 altitudeConverter2.const.k
    -DBL_MAX,  // 8 altitudeConverter2.directionConverter1.satelliteNormalize1.abs1.generateEvent
    -DBL_MAX,  // 9 altitudeConverter2.directionConverter1.satelliteNormalize1.abs11.generateEvent
    -DBL_MAX,  // 10 altitudeConverter2.directionConverter1.satelliteNormalize1.abs12.generateEvent
    -DBL_MAX,  // 11 altitudeConverter2.directionConverter1.satelliteNormalize1.add31.k1
    -DBL_MAX,  // 12 altitudeConverter2.directionConverter1.satelliteNormalize1.add31.k2
    -DBL_MAX,  // 13 altitudeConverter2.directionConverter1.satelliteNormalize1.add31.k3
    2.2250738585072014e-308,  // 14 controller.D.T
    -DBL_MAX,  // 15 controller.D.initType
    -DBL_MAX,  // 16 controller.D.k
    -DBL_MAX,  // 17 controller.D.x_start
    -DBL_MAX,  // 18 controller.D.y_start
    -DBL_MAX,  // 19 controller.D.zeroGain
    -DBL_MAX,  // 20 controller.Izero.k
    -DBL_MAX,  // 21 controller.P.k
    -DBL_MAX,  // 22 controller.addD.k1
    -DBL_MAX,  // 23 controller.addD.k2
    -DBL_MAX,  // 24 controller.addP.k1
    -DBL_MAX,  // 25 controller.addP.k2
    -DBL_MAX,  // 26 controller.addPID.k1
    -DBL_MAX,  // 27 controller.addPID.k2
    -DBL_MAX,  // 28 controller.addPID.k3
    -DBL_MAX,  // 29 controller.gainPID.k
    -DBL_MAX,  // 30 controller.limiter.limitsAtInit
    -DBL_MAX,  // 31 controller.limiter.strict
    -DBL_MAX,  // 32 controller.limiter.uMax
    -DBL_MAX,  // 33 controller.limiter.uMin
    1.110223024625157e-14,  // 34 controller.Nd
    1.110223024625157e-14,  // 35 controller.Ni
    0.0,  // 36 controller.Td
    2.2250738585072014e-308,  // 37 controller.Ti
    -DBL_MAX,  // 38 controller.controllerType
    -DBL_MAX,  // 39 controller.initType
    0.0,  // 40 controller.k
    -DBL_MAX,  // 41 controller.limitsAtInit
    -DBL_MAX,  // 42 controller.strict
    0.0,  // 43 controller.wd
    -DBL_MAX,  // 44 controller.with_D
    -DBL_MAX,  // 45 controller.with_I
    0.0,  // 46 controller.wp
    -DBL_MAX,  // 47 controller.xd_start
    -DBL_MAX,  // 48 controller.xi_start
    -DBL_MAX,  // 49 controller.yMax
    -DBL_MAX,  // 50 controller.yMin
    -DBL_MAX,  // 51 controller.y_start
    2.2250738585072014e-308,  // 52 forward_controller.D.T
    -DBL_MAX,  // 53 forward_controller.D.initType
    -DBL_MAX,  // 54 forward_controller.D.k
    -DBL_MAX,  // 55 forward_controller.D.x_start
    -DBL_MAX,  // 56 forward_controller.D.y_start
    -DBL_MAX,  // 57 forward_controller.D.zeroGain
    -DBL_MAX,  // 58 forward_controller.Izero.k
    -DBL_MAX,  // 59 forward_controller.P.k
    -DBL_MAX,  // 60 forward_controller.addD.k1
    -DBL_MAX,  // 61 forward_controller.addD.k2
    -DBL_MAX,  // 62 forward_controller.addP.k1
    -DBL_MAX,  // 63 forward_controller.addP.k2
    -DBL_MAX,  // 64 forward_controller.addPID.k1
    -DBL_MAX,  // 65 forward_controller.addPID.k2
    -DBL_MAX,  // 66 forward_controller.addPID.k3
    -DBL_MAX,  // 67 forward_controller.gainPID.k
    -DBL_MAX,  // 68 forward_controller.limiter.limitsAtInit
    -DBL_MAX,  // 69 forward_controller.limiter.strict
    -DBL_MAX,  // 70 forward_controller.limiter.uMax
    -DBL_MAX,  // 71 forward_controller.limiter.uMin
    1.110223024625157e-14,  // 72 forward_controller.Nd
    1.110223024625157e-14,  // 73 forward_controller.Ni
    0.0,  // 74 forward_controller.Td
    2.2250738585072014e-308,  // 75 forward_controller.Ti
    -DBL_MAX,  // 76 forward_controller.controllerType
    -DBL_MAX,  // 77 forward_controller.initType
    0.0,  // 78 forward_controller.k
    -DBL_MAX,  // 79 forward_controller.limitsAtInit
    -DBL_MAX,  // 80 forward_controller.strict
    0.0,  // 81 forward_controller.wd
    -DBL_MAX,  // 82 forward_controller.with_D
    -DBL_MAX,  // 83 forward_controller.with_I
    0.0,  // 84 forward_controller.wp
    -DBL_MAX,  // 85 forward_controller.xd_start
    -DBL_MAX,  // 86 forward_controller.xi_start
    -DBL_MAX,  // 87 forward_controller.yMax
    -DBL_MAX,  // 88 forward_controller.yMin
    -DBL_MAX,  // 89 forward_controller.y_start
    -DBL_MAX,  // 90 gain1.k
    -DBL_MAX,  // 91 launchSwitch.startTime
    -DBL_MAX,  // 92 launchSwitch.startValue
    -DBL_MAX,  // 93 satelliteLaunchControl1.add1.k1
    -DBL_MAX,  // 94 satelliteLaunchControl1.add1.k2
    -DBL_MAX,  // 95 satelliteLaunchControl1.add2.k1
    -DBL_MAX,  // 96 satelliteLaunchControl1.add2.k2
    -DBL_MAX,  // 97 satelliteLaunchControl1.add3.k1
    -DBL_MAX,  // 98 satelliteLaunchControl1.add3.k2
    -DBL_MAX,  // 99 satelliteLaunchControl1.launch_force_x.height
    -DBL_MAX,  // 100 satelliteLaunchControl1.launch_force_x.offset
    -DBL_MAX,  // 101 satelliteLaunchControl1.launch_force_x.startTime
    -DBL_MAX,  // 102 satelliteLaunchControl1.launch_force_x1.height
    -DBL_MAX,  // 103 satelliteLaunchControl1.launch_force_x1.offset
    -DBL_MAX,  // 104 satelliteLaunchControl1.launch_force_x1.startTime
    -DBL_MAX,  // 105 satelliteLaunchControl1.launch_force_y.height
    -DBL_MAX,  // 106 satelliteLaunchControl1.launch_force_y.offset
    -DBL_MAX,  // 107 satelliteLaunchControl1.launch_force_y.startTime
    -DBL_MAX,  // 108 satelliteLaunchControl1.launch_force_y1.height
    -DBL_MAX,  // 109 satelliteLaunchControl1.launch_force_y1.offset
    -DBL_MAX,  // 110 satelliteLaunchControl1.launch_force_y1.startTime
    -DBL_MAX,  // 111 satelliteLaunchControl1.launch_force_z.height
    -DBL_MAX,  // 112 satelliteLaunchControl1.launch_force_z.offset
    -DBL_MAX,  // 113 satelliteLaunchControl1.launch_force_z.startTime
    -DBL_MAX,  // 114 satelliteLaunchControl1.launch_force_z1.height
    -DBL_MAX,  // 115 satelliteLaunchControl1.launch_force_z1.offset
    -DBL_MAX,  // 116 satelliteLaunchControl1.launch_force_z1.startTime
    -DBL_MAX,  // 117 target_force.k
    -DBL_MAX,  // 118 target_height.k
};
const double states_max[] = {
    DBL_MAX, DBL_MAX,
};
const double algebraics_max[] = {
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
};
const double parameters_max[] = {
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
    DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX,
};
const double states_nominal[] = {
    0.0, 0.0,
};
const uint32_t states_var_attr[] = {
    0u, 0u,
};
const uint32_t algebraics_var_attr[] = {
    0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u,
    0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u,
    0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u,
    0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u,
    0u, 0u, 0u, 0u, 0u, 10u, 0u, 0u,
    0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u,
    0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u,
    0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u,
    0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u,
    0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u,
    0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u,
    0u, 0u, 0u, 0u, 0u, 0u, 10u, 0u,
    0u, 10u, 0u, 0u, 10u, 0u, 0u, 0u,
    10u, 0u, 0u, 0u, 0u, 0u, 0u, 0u,
    0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u,
    0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u,
    0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u,
    0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u,
    0u, 0u, 10u, 0u, 0u, 10u, 0u, 0u,
    10u, 0u, 0u, 0u, 10u, 0u, 0u, 0u,
    0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u,
    0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u,
    0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u,
    0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u,
    0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u,
    0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u,
    0u, 0u, 0u, 0u, 0u, 0u, 32u, 32u,
    32u, 32u, 32u, 32u, 32u,
};
const uint32_t parameters_var_attr[] = {
    8u, 10u, 10u, 10u, 8u, 8u, 8u, 8u,
    10u, 10u, 10u, 8u, 8u, 8u, 8u, 11u,
    8u, 8u, 8u, 26u, 8u, 8u, 8u, 8u,
    8u, 8u, 8u, 8u, 8u, 8u, 10u, 10u,
    8u, 8u, 8u, 8u, 8u, 8u, 11u, 11u,
    8u, 10u, 10u, 8u, 26u, 26u, 8u, 8u,
    8u, 8u, 8u, 8u, 8u, 11u, 8u, 8u,
    8u, 26u, 8u, 8u, 8u, 8u, 8u, 8u,
    8u, 8u, 8u, 8u, 10u, 10u, 8u, 8u,
    8u, 8u, 8u, 8u, 11u, 11u, 8u, 10u,
    10u, 8u, 26u, 26u, 8u, 8u, 8u, 8u,
    8u, 8u, 8u, 8u, 10u, 8u, 8u, 8u,
    8u, 8u, 8u, 8u, 8u, 8u, 8u, 8u,
    8u, 8u, 8u, 8u, 8u, 8u, 8u, 8u,
    8u, 8u, 8u, 8u, 8u, 8u, 8u,
};
const uint8_t states_init_fixed[] = {
    0, 0,
};
const uint8_t algebraics_init_fixed[] = {
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0,
};
const uint8_t parameters_init_fixed[] = {
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1,
};
uint8_t states_bound_equation[] = {
    1, 1,
};
uint8_t derivatives_bound_equation[] = {
    1, 1,
};
uint8_t algebraics_bound_equation[] = {
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1,
};
uint8_t parameters_bound_equation[] = {
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1,
};
uint32_t states_save_result[] = {
    HIDE_NONE, HIDE_NONE,
};
uint32_t derivatives_save_result[] = {
    HIDE_NONE, HIDE_NONE,
};
uint32_t algebraics_save_result[] = {
    HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE,
    HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE,
    HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE,
    HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE,
    HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE,
    HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE,
    HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE,
    HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE,
    HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE,
    HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE,
    HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE,
    HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE,
    HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE,
    HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE,
    HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE,
    HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE,
    HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE,
    HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE,
    HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE,
    HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE,
    HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE,
    HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE,
    HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE,
    HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE,
    HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE,
    HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE,
    HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE,
    HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE, HIDE_NONE,
};
uint32_t parameters_save_result[] = {
    HIDE_NONE,  // 0 altitudeConverter1.const.k
    HIDE_NONE,  // 1 altitudeConverter1.directionConverter1.satelliteNormalize1.abs1.generateEvent
    HIDE_NONE,  // 2 altitudeConverter1.directionConverter1.satelliteNormalize1.abs11.generateEvent
    HIDE_NONE,  // 3 altitudeConverter1.directionConverter1.satelliteNormalize1.abs12.generateEvent
    HIDE_NONE,  // 4 altitudeConverter1.directionConverter1.satelliteNormalize1.add31.k1
    HIDE_NONE,  // 5 altitudeConverter1.directionConverter1.satelliteNormalize1.add31.k2
    HIDE_NONE,  // 6 altitudeConverter1.directionConverter1.satelliteNormalize1.add31.k3
    HIDE_NONE,  // 7 altitudeConverter2.const.k
    HIDE_NONE,  // 8 altitudeConverter2.directionConverter1.satelliteNormalize1.abs1.generateEvent
    HIDE_NONE,  // 9 altitudeConverter2.directionConverter1.satelliteNormalize1.abs11.generateEvent
    HIDE_NONE,  // 10 altitudeConverter2.directionConverter1.satelliteNormalize1.abs12.generateEvent
    HIDE_NONE,  // 11 altitudeConverter2.directionConverter1.satelliteNormalize1.add31.k1
    HIDE_NONE,  // 12 altitudeConverter2.directionConverter1.satelliteNormalize1.add31.k2
    HIDE_NONE,  // 13 altitudeConverter2.directionConverter1.satelliteNormalize1.add31.k3
    HIDE_NONE,  // 14 controller.D.T
    HIDE_NONE,  // 15 controller.D.initType
    HIDE_NONE,  // 16 controller.D.k
    HIDE_NONE,  // 17 controller.D.x_start
    HIDE_NONE,  // 18 controller.D.y_start
    HIDE_NONE,  // 19 controller.D.zeroGain
    HIDE_NONE,  // 20 controller.Izero.k
    HIDE_NONE,  // 21 controller.P.k
    HIDE_NONE,  // 22 controller.addD.k1
    HIDE_NONE,  // 23 controller.addD.k2
    HIDE_NONE,  // 24 controller.addP.k1
    HIDE_NONE,  // 25 controller.addP.k2
    HIDE_NONE,  // 26 controller.addPID.k1
    HIDE_NONE,  // 27 controller.addPID.k2
    HIDE_NONE,  // 28 controller.addPID.k3
    HIDE_NONE,  // 29 controller.gainPID.k
    HIDE_NONE,  // 30 controller.limiter.limitsAtInit
    HIDE_NONE,  // 31 controller.limiter.strict
    HIDE_NONE,  // 32 controller.limiter.uMax
    HIDE_NONE,  // 33 controller.limiter.uMin
    HIDE_NONE,  // 34 controller.Nd
    HIDE_NONE,  // 35 controller.Ni
    HIDE_NONE,  // 36 controller.Td
    HIDE_NONE,  // 37 controller.Ti
    HIDE_NONE,  // 38 controller.controllerType
    HIDE_NONE,  // 39 controller.initType
    HIDE_NONE,  // 40 controller.k
    HIDE_NONE,  // 41 controller.limitsAtInit
    HIDE_NONE,  // 42 controller.strict
    HIDE_NONE,  // 43 controller.wd
    HIDE_TRUE,  // 44 controller.with_D
    HIDE_TRUE,  // 45 controller.with_I
    HIDE_NONE,  // 46 controller.wp
    HIDE_NONE,  // 47 controller.xd_start
    HIDE_NONE,  // 48 controller.xi_start
    HIDE_NONE,  // 49 controller.yMax
    HIDE_NONE,  // 50 controller.yMin
    HIDE_NONE,  // 51 controller.y_start
    HIDE_NONE,  // 52 forward_controller.D.T
    HIDE_NONE,  // 53 forward_controller.D.initType
    HIDE_NONE,  // 54 forward_controller.D.k
    HIDE_NONE,  // 55 forward_controller.D.x_start
    HIDE_NONE,  // 56 forward_controller.D.y_start
    HIDE_NONE,  // 57 forward_controller.D.zeroGain
    HIDE_NONE,  // 58 forward_controller.Izero.k
    HIDE_NONE,  // 59 forward_controller.P.k
    HIDE_NONE,  // 60 forward_controller.addD.k1
    HIDE_NONE,  // 61 forward_controller.addD.k2
    HIDE_NONE,  // 62 forward_controller.addP.k1
    HIDE_NONE,  // 63 forward_controller.addP.k2
    HIDE_NONE,  // 64 forward_controller.addPID.k1
    HIDE_NONE,  // 65 forward_controller.addPID.k2
    HIDE_NONE,  // 66 forward_controller.addPID.k3
    HIDE_NONE,  // 67 forward_controller.gainPID.k
    HIDE_NONE,  // 68 forward_controller.limiter.limitsAtInit
    HIDE_NONE,  // 69 forward_controller.limiter.strict
    HIDE_NONE,  // 70 forward_controller.limiter.uMax
    HIDE_NONE,  // 71 forward_controller.limiter.uMin
    HIDE_NONE,  // 72 forward_controller.Nd
    HIDE_NONE,  // 73 forward_controller.Ni
    HIDE_NONE,  // 74 forward_controller.Td
    HIDE_NONE,  // 75 forward_controller.Ti
    HIDE_NONE,  // 76 forward_controller.controllerType
    HIDE_NONE,  // 77 forward_controller.initType
    HIDE_NONE,  // 78 forward_controller.k
    HIDE_NONE,  // 79 forward_controller.limitsAtInit
    HIDE_NONE,  // 80 forward_controller.strict
    HIDE_NONE,  // 81 forward_controller.wd
    HIDE_TRUE,  // 82 forward_controller.with_D
    HIDE_TRUE,  // 83 forward_controller.with_I
    HIDE_NONE,  // 84 forward_controller.wp
    HIDE_NONE,  // 85 forward_controller.xd_start
    HIDE_NONE,  // 86 forward_controller.xi_start
    HIDE_NONE,  // 87 forward_controller.yMax
    HIDE_NONE,  // 88 forward_controller.yMin
    HIDE_NONE,  // 89 forward_controller.y_start
    HIDE_NONE,  // 90 gain1.k
    HIDE_NONE,  // 91 launchSwitch.startTime
    HIDE_NONE,  // 92 launchSwitch.startValue
    HIDE_NONE,  // 93 satelliteLaunchControl1.add1.k1
    HIDE_NONE,  // 94 satelliteLaunchControl1.add1.k2
    HIDE_NONE,  // 95 satelliteLaunchControl1.add2.k1
    HIDE_NONE,  // 96 satelliteLaunchControl1.add2.k2
    HIDE_NONE,  // 97 satelliteLaunchControl1.add3.k1
    HIDE_NONE,  // 98 satelliteLaunchControl1.add3.k2
    HIDE_NONE,  // 99 satelliteLaunchControl1.launch_force_x.height
    HIDE_NONE,  // 100 satelliteLaunchControl1.launch_force_x.offset
    HIDE_NONE,  // 101 satelliteLaunchControl1.launch_force_x.startTime
    HIDE_NONE,  // 102 satelliteLaunchControl1.launch_force_x1.height
    HIDE_NONE,  // 103 satelliteLaunchControl1.launch_force_x1.offset
    HIDE_NONE,  // 104 satelliteLaunchControl1.launch_force_x1.startTime
    HIDE_NONE,  // 105 satelliteLaunchControl1.launch_force_y.height
    HIDE_NONE,  // 106 satelliteLaunchControl1.launch_force_y.offset
    HIDE_NONE,  // 107 satelliteLaunchControl1.launch_force_y.startTime
    HIDE_NONE,  // 108 satelliteLaunchControl1.launch_force_y1.height
    HIDE_NONE,  // 109 satelliteLaunchControl1.launch_force_y1.offset
    HIDE_NONE,  // 110 satelliteLaunchControl1.launch_force_y1.startTime
    HIDE_NONE,  // 111 satelliteLaunchControl1.launch_force_z.height
    HIDE_NONE,  // 112 satelliteLaunchControl1.launch_force_z.offset
    HIDE_NONE,  // 113 satelliteLaunchControl1.launch_force_z.startTime
    HIDE_NONE,  // 114 satelliteLaunchControl1.launch_force_z1.height
    HIDE_NONE,  // 115 satelliteLaunchControl1.launch_force_z1.offset
    HIDE_NONE,  // 116 satelliteLaunchControl1.launch_force_z1.startTime
    HIDE_NONE,  // 117 target_force.k
    HIDE_NONE,  // 118 target_height.k
};

}  // extern "C"

// Every table has one element per variable of its kind.
static_assert(sizeof(state_names) / sizeof(state_names[0]) == ascent_pilot::nStates, "state_names");
static_assert(sizeof(derivative_names) / sizeof(derivative_names[0]) == ascent_pilot::nStates, "derivative_names");
static_assert(sizeof(algvars_names) / sizeof(algvars_names[0]) == ascent_pilot::nAlgebraics, "algvars_names");
static_assert(sizeof(param_names) / sizeof(param_names[0]) == ascent_pilot::nParameters, "param_names");
static_assert(sizeof(input_names) / sizeof(input_names[0]) == ascent_pilot::nInputs, "input_names");
static_assert(sizeof(output_names) / sizeof(output_names[0]) == ascent_pilot::nOutputs, "output_names");
static_assert(sizeof(state_comments) / sizeof(state_comments[0]) == ascent_pilot::nStates, "state_comments");
static_assert(sizeof(derivative_comments) / sizeof(derivative_comments[0]) == ascent_pilot::nStates, "derivative_comments");
static_assert(sizeof(algvars_comments) / sizeof(algvars_comments[0]) == ascent_pilot::nAlgebraics, "algvars_comments");
static_assert(sizeof(param_comments) / sizeof(param_comments[0]) == ascent_pilot::nParameters, "param_comments");
static_assert(sizeof(input_comments) / sizeof(input_comments[0]) == ascent_pilot::nInputs, "input_comments");
static_assert(sizeof(output_comments) / sizeof(output_comments[0]) == ascent_pilot::nOutputs, "output_comments");
static_assert(sizeof(states_start) / sizeof(states_start[0]) == ascent_pilot::nStates, "states_start");
static_assert(sizeof(algebraics_start) / sizeof(algebraics_start[0]) == ascent_pilot::nAlgebraics, "algebraics_start");
static_assert(sizeof(parameters_start) / sizeof(parameters_start[0]) == ascent_pilot::nParameters, "parameters_start");
static_assert(sizeof(inputs_start) / sizeof(inputs_start[0]) == ascent_pilot::nInputs, "inputs_start");
static_assert(sizeof(states_min) / sizeof(states_min[0]) == ascent_pilot::nStates, "states_min");
static_assert(sizeof(algebraics_min) / sizeof(algebraics_min[0]) == ascent_pilot::nAlgebraics, "algebraics_min");
static_assert(sizeof(parameters_min) / sizeof(parameters_min[0]) == ascent_pilot::nParameters, "parameters_min");
static_assert(sizeof(states_max) / sizeof(states_max[0]) == ascent_pilot::nStates, "states_max");
static_assert(sizeof(algebraics_max) / sizeof(algebraics_max[0]) == ascent_pilot::nAlgebraics, "algebraics_max");
static_assert(sizeof(parameters_max) / sizeof(parameters_max[0]) == ascent_pilot::nParameters, "parameters_max");
static_assert(sizeof(states_nominal) / sizeof(states_nominal[0]) == ascent_pilot::nStates, "states_nominal");
static_assert(sizeof(states_var_attr) / sizeof(states_var_attr[0]) == ascent_pilot::nStates, "states_var_attr");
static_assert(sizeof(algebraics_var_attr) / sizeof(algebraics_var_attr[0]) == ascent_pilot::nAlgebraics, "algebraics_var_attr");
static_assert(sizeof(parameters_var_attr) / sizeof(parameters_var_attr[0]) == ascent_pilot::nParameters, "parameters_var_attr");
static_assert(sizeof(states_init_fixed) / sizeof(states_init_fixed[0]) == ascent_pilot::nStates, "states_init_fixed");
static_assert(sizeof(algebraics_init_fixed) / sizeof(algebraics_init_fixed[0]) == ascent_pilot::nAlgebraics, "algebraics_init_fixed");
static_assert(sizeof(parameters_init_fixed) / sizeof(parameters_init_fixed[0]) == ascent_pilot::nParameters, "parameters_init_fixed");
static_assert(sizeof(states_bound_equation) / sizeof(states_bound_equation[0]) == ascent_pilot::nStates, "states_bound_equation");
static_assert(sizeof(derivatives_bound_equation) / sizeof(derivatives_bound_equation[0]) == ascent_pilot::nStates, "derivatives_bound_equation");
static_assert(sizeof(algebraics_bound_equation) / sizeof(algebraics_bound_equation[0]) == ascent_pilot::nAlgebraics, "algebraics_bound_equation");
static_assert(sizeof(parameters_bound_equation) / sizeof(parameters_bound_equation[0]) == ascent_pilot::nParameters, "parameters_bound_equation");
static_assert(sizeof(states_save_result) / sizeof(states_save_result[0]) == ascent_pilot::nStates, "states_save_result");
static_assert(sizeof(derivatives_save_result) / sizeof(derivatives_save_result[0]) == ascent_pilot::nStates, "derivatives_save_result");
static_assert(sizeof(algebraics_save_result) / sizeof(algebraics_save_result[0]) == ascent_pilot::nAlgebraics, "algebraics_save_result");
static_assert(sizeof(parameters_save_result) / sizeof(parameters_save_result[0]) == ascent_pilot::nParameters, "parameters_save_result");
