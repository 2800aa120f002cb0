#!/usr/bin/env python3
"""Redraws every character part SVG, layout.json and selection icon in the folder above.

The SVGs are the committed sources the build rasterises; this is the code they were drawn with.
Re-running it overwrites hand edits made to those SVGs. Needs rsvg-convert and ImageMagick's
convert (to trim each part's frame to what is drawn).
"""
import os
import subprocess
import sys

here = os.path.dirname(os.path.abspath(__file__))
out = os.path.dirname(here)
for script in ("export.py", "export_extras.py", "icons.py", "manifest.py"):
    r = subprocess.run([sys.executable, "-B", os.path.join(here, script), out], cwd=here)
    if r.returncode != 0:
        sys.exit(f"draft_all: {script} failed")
