#!/usr/bin/env python3
"""Transcribes the AscentPilot variable tables from their Markdown description into model/ascent_pilot_tables.json.

Usage: tools/transcribe_model_tables.py < description.md > model/ascent_pilot_tables.json

The input is the Markdown text that describes the model's data record and its
variable tables (the constructor's counts, the states, inputs, outputs, the
algebraic variables with their description codes, and the parameter table).
Run once; the JSON it writes is the committed source of the generated tables
(tools/generate_model_tables.py). Every count and flag rule the text states is
checked against what was parsed, so a changed or misread text fails loudly.
"""
import json
import re
import sys

DBL_MAX_LOW = "-DBL_MAX"
DBL_MAX_HIGH = "DBL_MAX"
HIDE_NONE = "HIDE_NONE"
HIDE_TRUE = "HIDE_TRUE"


def fail(msg):
    sys.exit("transcribe_model_tables: " + msg)


def one(pattern, text, what, flags=0):
    found = re.findall(pattern, text, flags)
    if len(found) != 1:
        fail("expected exactly one %s, found %d" % (what, len(found)))
    return found[0]


def counts_of(text):
    sentence = one(r"^Values that the constructor of this model sets: (.*)$", text,
                   "constructor counts sentence", re.M)
    counts = {name: int(value) for name, value in re.findall(r"`(n\w+)` (\d+)", sentence)}
    # "`nA`, `nB`, ... and `nC` 0" lists the counts that are zero.
    zero_list = one(r"; ((?:`n\w+`(?:, | and ))+`n\w+`) 0;", sentence, "zero count list")
    for name in re.findall(r"`(n\w+)`", zero_list):
        counts[name] = 0
    if "`nSensitivityParameters` stays 0" in sentence:
        counts["nSensitivityParameters"] = 0
    return counts


def states_of(text):
    rows = re.findall(r'^\| (\d+) \| `([^`]+)` \| `([^`]+)` \| "(.*)" / "(.*)" \|$', text, re.M)
    states = []
    for i, (index, name, der_name, comment, der_comment) in enumerate(rows):
        if int(index) != i:
            fail("state rows out of order at %s" % index)
        states.append({"name": name, "description": comment, "start": "0.0",
                       "min": DBL_MAX_LOW, "max": DBL_MAX_HIGH, "nominal": "0.0",
                       "attributes": 0, "fixed": 0, "bound_equation": 1,
                       "save_result": HIDE_NONE,
                       "derivative": {"name": der_name, "description": der_comment,
                                      "bound_equation": 1, "save_result": HIDE_NONE}})
    return states


def quoted_list(sentence):
    return re.findall(r'"([^"]*)"', sentence)


def io_of(text, label, field):
    # Inputs and outputs share one paragraph; each sentence group ends at the next label.
    line = one(r"%s \(`%s`[^)]*\): (.*?)(?= [A-Z]\w+ \(`\w+`|$)" % (label, field), text,
               label + " line", re.M)
    names = quoted_list(line.split(";")[0])
    first, last = one(r"a\[(\d+)\] to a\[(\d+)\]", line, label + " algebraic range")
    first, last = int(first), int(last)
    if last - first + 1 != len(names):
        fail("%s: %d names for a[%d..%d]" % (label, len(names), first, last))
    entries = [{"name": n, "description": "", "algebraic": first + i} for i, n in enumerate(names)]
    if label == "Inputs":
        for entry in entries:
            entry["start"] = "0.0"
    return entries


def algebraics_of(text):
    header = one(r"^(Algebraic variables \(\d+;.*)$", text, "algebraic header", re.M)
    codes_line = one(r"^Description codes: (.*)$", text, "description codes", re.M)
    codes = dict(re.findall(r'(d\d+) "([^"]*)"', codes_line))
    entries_line = one(r"^(0 `.*)$", text, "algebraic list", re.M)
    entries = re.findall(r"(\d+) `([^`]+)`(?: (d\d+))?(?:;|\.$)", entries_line)
    algebraics = []
    for i, (index, name, code) in enumerate(entries):
        if int(index) != i:
            fail("algebraic entries out of order at %s" % index)
        if code and code not in codes:
            fail("unknown description code %s" % code)
        algebraics.append({"name": name, "description": codes[code] if code else "",
                           "start": "0.0", "min": DBL_MAX_LOW, "max": DBL_MAX_HIGH,
                           "attributes": 0, "fixed": 0, "bound_equation": 1,
                           "save_result": HIDE_NONE})
    # "attribute 10 (...) for a[37], a[94], ... and 32 (...) for a[214] to a[220]"
    boolean_part = one(r"attribute 10 \([^)]*\) for ((?:a\[\d+\](?:, )?)+)", header,
                       "Boolean attribute list")
    for index in re.findall(r"a\[(\d+)\]", boolean_part):
        algebraics[int(index)]["attributes"] = 10
    first, last = one(r"and 32 \([^)]*\) for a\[(\d+)\] to a\[(\d+)\]", header, "input attribute range")
    for index in range(int(first), int(last) + 1):
        algebraics[index]["attributes"] = 32
    return algebraics


def parameters_of(text):
    rows = re.findall(r'^\| (\d+) \| `([^`]+)` \| ([^|]+) \| (\d+) \| "(.*)" \|$', text, re.M)
    parameters = []
    for i, (index, name, start_cell, attributes, comment) in enumerate(rows):
        if int(index) != i:
            fail("parameter rows out of order at %s" % index)
        start = start_cell.split()[0]
        minimum = re.search(r"\(min ([^)]+)\)", start_cell)
        parameters.append({"name": name, "description": comment, "start": start,
                           "min": minimum.group(1) if minimum else DBL_MAX_LOW,
                           "max": DBL_MAX_HIGH, "attributes": int(attributes),
                           "fixed": 1, "bound_equation": 1, "save_result": HIDE_NONE,
                           "bound": "(bound)" in start_cell})
    save_line = one(r"`HIDE_NONE`, except `HIDE_TRUE` for parameters ([\d, and]+);", text,
                    "hidden parameter list")
    for index in re.findall(r"\d+", save_line):
        parameters[int(index)]["save_result"] = HIDE_TRUE
    return parameters


def check(model):
    c = model["counts"]
    expect = {"nStates": len(model["states"]), "nAlgebraics": len(model["algebraics"]),
              "nParameters": len(model["parameters"]), "nInputs": len(model["inputs"]),
              "nOutputs": len(model["outputs"])}
    for name, length in expect.items():
        if c.get(name) != length:
            fail("%s is %s but %d rows were read" % (name, c.get(name), length))
    header = re.search(r"Parameters \((\d+);.*the (\d+) parameters", model["_text"])
    if int(header.group(1)) != len(model["parameters"]):
        fail("parameter header count differs")
    if int(header.group(2)) != sum(p["bound"] for p in model["parameters"]):
        fail("bound parameter count differs")
    for io in model["inputs"]:
        if model["algebraics"][io["algebraic"]]["name"] != io["name"]:
            fail("input %s is not a[%d]" % (io["name"], io["algebraic"]))
    for io in model["outputs"]:
        if model["algebraics"][io["algebraic"]]["name"] != io["name"]:
            fail("output %s is not a[%d]" % (io["name"], io["algebraic"]))
    # "set on six Boolean parameters": the bit 16 attribute.
    if sum(1 for p in model["parameters"] if p["attributes"] & 16) != 6:
        fail("bit 16 is not set on exactly six parameters")
    literal = re.compile(r"^-?\d+\.\d+(e[-+]?\d+)?$")
    for p in model["parameters"]:
        for key in ("start", "min"):
            if p[key] != DBL_MAX_LOW and not literal.match(p[key]):
                fail("%s of %s is not a decimal literal: %s" % (key, p["name"], p[key]))


def main():
    text = sys.stdin.read()
    name = one(r'^\| `model_name` \| const char\* \| "([^"]+)"', text, "model name", re.M)
    model = {"model_name": name, "model_dir": ".", "counts": counts_of(text),
             "states": states_of(text), "inputs": io_of(text, "Inputs", "input_names"),
             "outputs": io_of(text, "Outputs", "output_names"),
             "algebraics": algebraics_of(text), "parameters": parameters_of(text),
             "_text": text}
    check(model)
    del model["_text"]
    write(model)


def write(model):
    """One JSON object per variable on its own line, so a diff shows which variable changed."""
    out = sys.stdout
    out.write("{\n")
    keys = list(model.keys())
    for k, key in enumerate(keys):
        value = model[key]
        sep = "," if k + 1 < len(keys) else ""
        if isinstance(value, list):
            out.write("  %s: [\n" % json.dumps(key))
            for i, item in enumerate(value):
                out.write("    %s%s\n" % (json.dumps(item), "," if i + 1 < len(value) else ""))
            out.write("  ]%s\n" % sep)
        else:
            out.write("  %s: %s%s\n" % (json.dumps(key), json.dumps(value), sep))
    out.write("}\n")


if __name__ == "__main__":
    main()
