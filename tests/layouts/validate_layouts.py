#!/usr/bin/env python3
"""Checks every committed layout file against docs/layout-format.schema.json.

Valid: every *.ccbi below Resources/ and tests/data/, except the fixtures below
tests/data/layout/invalid/, each of which must be rejected for the mistake it was made for.
The schema is also held to the reader's sources (engine/src/layout/), so a kind, property or
easing added to the reader without the schema, or named in the schema but unknown to the
reader, fails here.

Usage: validate_layouts.py <source dir>
"""
import json
import pathlib
import re
import sys

try:
    from jsonschema import Draft202012Validator
except ImportError:
    sys.exit("python3-jsonschema is missing: run scripts/install-deps")

# Each fixture meant to be rejected, with the word that its one error must name.
INVALID_FIXTURES = {
    "misspelt-property.ccbi": "posiiton",
    "colour-for-color.ccbi": "colour",
    "unknown-kind.ccbi": "wobble",
    "unknown-easing.ccbi": "bounceIn",
}


def errors_of(validator, path):
    try:
        document = json.loads(path.read_text(encoding="utf-8"))
    except (UnicodeDecodeError, json.JSONDecodeError) as e:
        return [f"not JSON: {e}"]
    errors = list(validator.iter_errors(document))
    paths = [tuple(e.absolute_path) for e in errors]

    def only_echoes_deeper_errors(error):
        # A property whose value failed counts as unevaluated too, so its parent reports it
        # again ("'children' was unexpected"); such a line adds nothing.
        if error.validator != "unevaluatedProperties":
            return False
        at = tuple(error.absolute_path)
        flagged = [k for k in error.instance if repr(k) in error.message]
        return all(any(p[:len(at) + 1] == at + (k,) for p in paths) for k in flagged)

    return [f"{e.json_path}: {e.message}" for e in errors if not only_echoes_deeper_errors(e)]


def layout_files(source):
    """The game's layout files, the test fixtures meant to be valid, and those meant not to be."""
    invalid = source / "tests/data/layout/invalid"
    game = sorted((source / "Resources").rglob("*.ccbi"))
    fixtures = sorted(p for p in (source / "tests/data").rglob("*.ccbi") if invalid not in p.parents)
    return game, fixtures, sorted(invalid.glob("*.ccbi"))


def schema_names(schema):
    """Property names and enum strings anywhere in the schema."""
    properties, enums = set(), set()
    stack = [schema]
    while stack:
        item = stack.pop()
        if isinstance(item, dict):
            properties.update(item.get("properties", {}))
            enums.update(v for v in item.get("enum", []) if isinstance(v, str))
            stack.extend(item.values())
        elif isinstance(item, list):
            stack.extend(item)
    properties.discard("$schema")
    return properties, enums


def reader_mismatches(schema, source):
    code = "\n".join(p.read_text(encoding="utf-8")
                     for p in sorted((source / "engine/src/layout").glob("*.cpp")))
    literals = set(re.findall(r'"(\w+)"', code))
    defs = schema["$defs"]
    lists = {
        "kind": (set(re.findall(r'registerKind\(\s*"(\w+)"', code)),
                 set(defs["node"]["properties"]["kind"]["enum"])),
        "easing": (set(re.findall(r'\{"(\w+)",\s*KeyEasing::', code)), set(defs["easing"]["enum"])),
        "track property": (set(re.findall(r'prop == "(\w+)"', code)),
                           set(defs["track"]["properties"]["property"]["enum"])),
    }
    problems = []
    for what, (in_reader, in_schema) in lists.items():
        for name in sorted(in_reader - in_schema):
            problems.append(f'the reader knows the {what} "{name}", the schema does not')
        for name in sorted(in_schema - in_reader):
            problems.append(f'the schema names the {what} "{name}", the reader does not')
    properties, enums = schema_names(schema)
    read_keys = set(re.findall(r'(?:\[|has\()"(\w+)"[\])]', code))
    for key in sorted(read_keys - properties):
        problems.append(f'the reader reads the key "{key}", the schema does not name it')
    for name in sorted((properties | enums) - literals):
        problems.append(f'the schema names "{name}", which the reader never reads')
    return problems


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    source = pathlib.Path(sys.argv[1]).resolve()
    schema = json.loads((source / "docs/layout-format.schema.json").read_text(encoding="utf-8"))
    Draft202012Validator.check_schema(schema)
    validator = Draft202012Validator(schema)
    failures = reader_mismatches(schema, source)

    game, fixtures, invalid = layout_files(source)
    if not game:
        failures.append(f"no layout files found below {source / 'Resources'}")
    valid = game + fixtures
    for path in valid:
        failures += [f"{path.relative_to(source)}: {e}" for e in errors_of(validator, path)]

    names = {p.name for p in invalid}
    for missing in sorted(set(INVALID_FIXTURES) - names):
        failures.append(f"the rejected fixture {missing} is missing")
    for path in invalid:
        word = INVALID_FIXTURES.get(path.name)
        errors = errors_of(validator, path)
        if word is None:
            failures.append(f"{path.name}: a rejected fixture without an entry in this script")
        elif len(errors) != 1 or word not in errors[0]:
            failures.append(f"{path.name}: not rejected for \"{word}\" alone (errors: {errors})")

    for failure in failures:
        print(failure)
    print(f"{len(valid)} layout files checked, {len(invalid)} fixtures meant to be rejected, "
          f"{len(failures)} problems")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
