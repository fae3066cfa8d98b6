"""Builds the package romdx with the project's CMake: the compiled module
romdx._romdx and the shared libraries it loads (which find each other through
their run path $ORIGIN) go into the package beside its Python files.

    /usr/bin/python3 -m venv --system-site-packages VENV
    VENV/bin/pip install --no-build-isolation --no-index ./python
"""
import os
import pathlib
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = pathlib.Path(__file__).resolve().parent.parent


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        package = pathlib.Path(self.get_ext_fullpath(ext.name)).resolve().parent
        build = pathlib.Path(self.build_temp).resolve() / "cmake"
        stage = build / "stage"
        jobs = str(os.cpu_count() or 2)
        subprocess.check_call(["cmake", "-S", str(ROOT), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
                               "-DROMDX_BUILD_TESTS=OFF", "-DROMDX_BUILD_BENCH=OFF",
                               f"-DPython_EXECUTABLE={sys.executable}"])
        subprocess.check_call(["cmake", "--build", str(build), "--target", "_romdx", "-j", jobs])
        if stage.exists():
            shutil.rmtree(stage)
        subprocess.check_call(["cmake", "--install", str(build), "--component", "romdx_python",
                               "--prefix", str(stage)])
        package.mkdir(parents=True, exist_ok=True)
        staged = stage / "romdx"
        # Each library once, under the name it is loaded by (its SONAME link).
        linked = {os.path.realpath(entry) for entry in staged.iterdir() if entry.is_symlink()}
        for entry in staged.iterdir():
            if entry.is_symlink() or str(entry.resolve()) not in linked:
                shutil.copyfile(entry, package / entry.name)


setup(
    packages=["romdx"],
    package_data={"romdx": ["py.typed", "*.pyi"]},
    ext_modules=[Extension("romdx._romdx", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    zip_safe=False,
)
