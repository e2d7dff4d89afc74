#!/usr/bin/env python3
"""Checks JSON files against a JSON Schema (draft 2020-12).

validate_schema.py SCHEMA FILE...: checks the schema itself, then prints one
line per file, "valid FILE" or "invalid FILE: the first reason" (a file that
is no JSON Python can read is invalid). Exits 0 when the schema is sound,
whatever the files are.
"""
import json
import sys

import jsonschema


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        schema = json.load(f)
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    for path in sys.argv[2:]:
        try:
            with open(path, encoding="utf-8") as f:
                document = json.load(f)
        except (ValueError, RecursionError) as e:
            print(f"invalid {path}: no JSON that Python reads ({type(e).__name__})")
            continue
        errors = sorted(validator.iter_errors(document), key=lambda e: str(list(e.absolute_path)))
        if errors:
            print(f"invalid {path}: {errors[0].message}")
        else:
            print(f"valid {path}")


if __name__ == "__main__":
    main()
