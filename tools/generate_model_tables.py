#!/usr/bin/env python3
"""Generates the AscentPilot description tables (model/ascent_fmu_tables.h, .cpp) from model/ascent_pilot_tables.json.

Usage: tools/generate_model_tables.py [--check] [DATA_JSON [OUT_DIR]]

Without --check it (re)writes the two sources; with --check it only compares
them with what it would write and exits non-zero when they differ, so the
build can verify that the committed sources come from the committed data.
"""
import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HEADER = "ascent_fmu_tables.h"
SOURCE = "ascent_fmu_tables.cpp"
ORIGIN = "/* Generated from model/ascent_pilot_tables.json by tools/generate_model_tables.py; do not edit. */"
LITERAL = re.compile(r"^-?(\d+\.\d+(e[-+]?\d+)?|DBL_MAX)$")
RESULT_FLAGS = [("HIDE_NONE", 1), ("HIDE_TRUE", 2), ("HIDE_FALSE", 4), ("STORE_TRUE", 8),
                ("STORE_FALSE", 16)]


def c_string(text):
    if any(ord(ch) < 0x20 or ord(ch) > 0x7e for ch in text):
        sys.exit("generate_model_tables: non-printable character in %r" % text)
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def c_double(text):
    if not LITERAL.match(text):
        sys.exit("generate_model_tables: not a decimal literal: %r" % text)
    return text


def tables_of(model):
    """(kind, C element type, name, count name, elements, per-element comments) per table."""
    st, al, pa = model["states"], model["algebraics"], model["parameters"]
    der = [s["derivative"] for s in st]
    ins, outs = model["inputs"], model["outputs"]
    names = lambda vs: [c_string(v["name"]) for v in vs]
    comments = lambda vs: [c_string(v["description"]) for v in vs]
    values = lambda vs, key: [c_double(v[key]) for v in vs]
    ints = lambda vs, key: [str(int(v[key])) for v in vs]
    words = lambda vs, key: [str(int(v[key])) + "u" for v in vs]
    flags = lambda vs: [v["save_result"] for v in vs]
    n = {"s": "nStates", "a": "nAlgebraics", "p": "nParameters", "i": "nInputs", "o": "nOutputs"}
    # Names of the variables, used as row comments of the numeric tables.
    rows = {"s": [s["name"] for s in st], "a": [a["name"] for a in al],
            "p": [p["name"] for p in pa], "i": [i["name"] for i in ins],
            "o": [o["name"] for o in outs]}
    return [
        ("const", "const char*", "state_names", n["s"], names(st), None),
        ("const", "const char*", "derivative_names", n["s"], names(der), None),
        ("const", "const char*", "algvars_names", n["a"], names(al), "index"),
        ("const", "const char*", "param_names", n["p"], names(pa), "index"),
        ("const", "const char*", "input_names", n["i"], names(ins), None),
        ("const", "const char*", "output_names", n["o"], names(outs), None),
        ("const", "const char*", "state_comments", n["s"], comments(st), None),
        ("const", "const char*", "derivative_comments", n["s"], comments(der), None),
        ("const", "const char*", "algvars_comments", n["a"], comments(al), rows["a"]),
        ("const", "const char*", "param_comments", n["p"], comments(pa), rows["p"]),
        ("const", "const char*", "input_comments", n["i"], comments(ins), None),
        ("const", "const char*", "output_comments", n["o"], comments(outs), None),
        ("const", "double", "states_start", n["s"], values(st, "start"), None),
        ("const", "double", "algebraics_start", n["a"], values(al, "start"), None),
        ("const", "double", "parameters_start", n["p"], values(pa, "start"), rows["p"]),
        ("const", "double", "inputs_start", n["i"], values(ins, "start"), None),
        ("const", "double", "states_min", n["s"], values(st, "min"), None),
        ("const", "double", "algebraics_min", n["a"], values(al, "min"), None),
        ("const", "double", "parameters_min", n["p"], values(pa, "min"), rows["p"]),
        ("const", "double", "states_max", n["s"], values(st, "max"), None),
        ("const", "double", "algebraics_max", n["a"], values(al, "max"), None),
        ("const", "double", "parameters_max", n["p"], values(pa, "max"), None),
        ("const", "double", "states_nominal", n["s"], values(st, "nominal"), None),
        ("const", "uint32_t", "states_var_attr", n["s"], words(st, "attributes"), None),
        ("const", "uint32_t", "algebraics_var_attr", n["a"], words(al, "attributes"), None),
        ("const", "uint32_t", "parameters_var_attr", n["p"], words(pa, "attributes"), None),
        ("const", "uint8_t", "states_init_fixed", n["s"], ints(st, "fixed"), None),
        ("const", "uint8_t", "algebraics_init_fixed", n["a"], ints(al, "fixed"), None),
        ("const", "uint8_t", "parameters_init_fixed", n["p"], ints(pa, "fixed"), None),
        ("", "uint8_t", "states_bound_equation", n["s"], ints(st, "bound_equation"), None),
        ("", "uint8_t", "derivatives_bound_equation", n["s"], ints(der, "bound_equation"), None),
        ("", "uint8_t", "algebraics_bound_equation", n["a"], ints(al, "bound_equation"), None),
        ("", "uint8_t", "parameters_bound_equation", n["p"], ints(pa, "bound_equation"), None),
        ("", "uint32_t", "states_save_result", n["s"], flags(st), None),
        ("", "uint32_t", "derivatives_save_result", n["s"], flags(der), None),
        ("", "uint32_t", "algebraics_save_result", n["a"], flags(al), None),
        ("", "uint32_t", "parameters_save_result", n["p"], flags(pa), rows["p"]),
    ]


# The model has no string variables: these tables exist as null pointers.
NULL_TABLES = [
    ("const char* const*", "string_algebraics_start"),
    ("const char* const*", "string_parameters_start"),
    ("const uint32_t*", "stringAlgebraics_var_attr"),
    ("const uint32_t*", "stringParameters_var_attr"),
    ("uint8_t*", "string_algebraics_bound_equation"),
    ("uint8_t*", "string_parameters_bound_equation"),
]

COUNT_ORDER = ["nStates", "nAlgebraics", "nParameters", "nInputs", "nOutputs", "nZeroCrossings",
               "nHomotopySystems", "nEquationSystemsInit", "nEquationSystemsOde", "nExtraValues",
               "nInitialResiduals", "nGroupItems", "nReservedA", "nReservedB",
               "nStringAlgebraics", "nStringParameters", "nClocks", "nStateSets",
               "nSensitivityParameters"]
SIZE_COUNTS = {"nHomotopySystems", "nEquationSystemsInit", "nEquationSystemsOde", "nClocks"}


def qualified(const, ctype):
    # A "const" table of pointers is itself read-only: const char* const name[].
    if const and ctype.endswith("*"):
        return ctype + " const"
    return ("const " if const else "") + ctype


def header(model):
    counts = model["counts"]
    if sorted(counts) != sorted(COUNT_ORDER):
        sys.exit("generate_model_tables: unexpected counts %s" % sorted(counts))
    out = ["/* Description tables and counts of the AscentPilot model. */", ORIGIN,
           "#ifndef ASCENT_FMU_TABLES_H", "#define ASCENT_FMU_TABLES_H", "",
           "#include <stddef.h>", "#include <stdint.h>", "",
           '#include "c_runtime/ascent_export.h"', "",
           "/* The model's counts; the constructor copies them into DATA. */",
           "namespace ascent_pilot {"]
    for name in COUNT_ORDER:
        ctype = "size_t" if name in SIZE_COUNTS else "int32_t"
        out.append("constexpr %s %s = %d;" % (ctype, name, counts[name]))
    out += ["}  // namespace ascent_pilot", "",
            "/* Boolean values of the generated equations. */",
            "constexpr uint8_t MODELICA_TRUE = 1;", "constexpr uint8_t MODELICA_FALSE = 0;", "",
            'extern "C" {', "",
            "/* Result flags of the save-result tables. */"]
    for name, _ in RESULT_FLAGS:
        out.append("ASCENT_EXPORT extern const uint32_t %s;" % name)
    out += ["", "/* One element per variable, in the index order of its kind. */"]
    for const, ctype, name, _, _, _ in tables_of(model):
        out.append("ASCENT_EXPORT extern %s %s[];" % (qualified(const, ctype), name))
    out += ["", "/* String-variable tables; null, the model has none. */"]
    for ctype, name in NULL_TABLES:
        out.append("ASCENT_EXPORT extern %s %s;" % (ctype, name))
    out += ["", '}  // extern "C"', "", "#endif", ""]
    return "\n".join(out)


def source(model):
    out = ["/* Description tables of the AscentPilot model. */", ORIGIN,
           '#include "model/ascent_fmu_tables.h"', "", "#include <float.h>", "",
           "// The tables keep one row per variable, as generated.",
           "// clang-format off",
           "// Exported through the declarations in the header.",
           'extern "C" {', ""]
    for name, value in RESULT_FLAGS:
        out.append("const uint32_t %s = %du;" % (name, value))
    out.append("")
    for ctype, name in NULL_TABLES:
        out.append("%s %s = nullptr;" % (ctype, name))
    out.append("")
    asserts = []
    for const, ctype, name, count, elements, notes in tables_of(model):
        out.append("%s %s[] = {" % (qualified(const, ctype), name))
        if notes is None and all(len(e) < 12 for e in elements):
            for k in range(0, len(elements), 8):
                out.append("    " + ", ".join(elements[k:k + 8]) + ",")
        else:
            for k, element in enumerate(elements):
                note = str(k) if notes in (None, "index") else "%d %s" % (k, notes[k])
                out.append("    %s,  // %s" % (element, note))
        out.append("};")
        asserts.append("static_assert(sizeof(%s) / sizeof(%s[0]) == ascent_pilot::%s, \"%s\");"
                       % (name, name, count, name))
    out += ["", '}  // extern "C"', "", "// Every table has one element per variable of its kind."]
    out += asserts
    out.append("")
    return "\n".join(out)


def main():
    args = [a for a in sys.argv[1:] if a != "--check"]
    check = len(args) != len(sys.argv) - 1
    data = args[0] if args else os.path.join(ROOT, "model", "ascent_pilot_tables.json")
    out_dir = args[1] if len(args) > 1 else os.path.join(ROOT, "model")
    with open(data) as f:
        model = json.load(f)
    wanted = {HEADER: header(model), SOURCE: source(model)}
    stale = []
    for name, text in wanted.items():
        path = os.path.join(out_dir, name)
        if check:
            try:
                with open(path) as f:
                    if f.read() != text:
                        stale.append(path)
            except FileNotFoundError:
                stale.append(path)
        else:
            with open(path, "w") as f:
                f.write(text)
    if stale:
        sys.exit("generated tables differ from the data, re-run tools/generate_model_tables.py: "
                 + " ".join(stale))


if __name__ == "__main__":
    main()
