"""The type stubs (romdx/__init__.pyi) name what the module has, with the same
parameters and defaults; every public name of the module is in them."""
import ast
import inspect
import pathlib
import re

import pytest

import romdx

STUB = ast.parse((pathlib.Path(romdx.__file__).parent / "__init__.pyi").read_text())


def stub_parameters(function):
    args = function.args
    defaults = [None] * (len(args.args) - len(args.defaults)) + list(args.defaults)
    return [(a.arg, ast.literal_eval(d) if d is not None else inspect.Parameter.empty)
            for a, d in zip(args.args, defaults)]


def runtime_parameters(obj):
    """Names and defaults of a function: from inspect where Python has them,
    else from the first line of a compiled function's docstring."""
    try:
        signature = inspect.signature(obj)
        return [(name, p.default) for name, p in signature.parameters.items()]
    except (TypeError, ValueError):
        pass
    first = obj.__doc__.splitlines()[0]
    inside = re.match(r"^\w+\((.*)\)( -> .*)?$", first).group(1)
    parameters, depth, current = [], 0, ""
    for char in inside + ",":
        if char == "," and depth == 0:
            if current.strip():
                parameters.append(current.strip())
            current = ""
            continue
        depth += char in "[(" and 1 or (char in "])" and -1 or 0)
        current += char
    result = []
    for parameter in parameters:
        name, _, rest = parameter.partition(":")
        default = rest.partition(" = ")[2]
        result.append((name.strip(), ast.literal_eval(default) if default else inspect.Parameter.empty))
    return result


def stub_items():
    for node in STUB.body:
        if isinstance(node, ast.FunctionDef):
            yield node.name, None, node
        elif isinstance(node, ast.ClassDef):
            yield node.name, None, node
            for member in node.body:
                if isinstance(member, ast.FunctionDef):
                    yield node.name, member.name, member
                elif isinstance(member, ast.AnnAssign):
                    yield node.name, member.target.id, member


CASES = [(cls, name, node) for cls, name, node in stub_items()]


@pytest.mark.parametrize("cls, name, node", CASES, ids=[f"{c}.{n}" if n else c for c, n, _ in CASES])
def test_the_stub_matches_the_module(cls, name, node):
    owner = getattr(romdx, cls)
    if name is None:
        if isinstance(node, ast.FunctionDef):
            assert runtime_parameters(owner) == stub_parameters(node)
        return
    if isinstance(node, ast.AnnAssign):
        # An instance attribute of a class written in Python: it is set by __init__.
        assert name in owner.__slots__ if hasattr(owner, "__slots__") else name in inspect.getsource(owner)
        return
    attribute = inspect.getattr_static(owner, name)
    is_property = any(isinstance(d, ast.Name) and d.id == "property" for d in node.decorator_list)
    assert isinstance(attribute, property) == is_property, f"{cls}.{name}"
    if not is_property:
        assert runtime_parameters(getattr(owner, name)) == stub_parameters(node)


def test_every_public_name_is_in_the_stub():
    stubbed = {(cls, name) for cls, name, _ in stub_items()}
    stub_globals = {node.targets[0].id if isinstance(node, ast.Assign) else node.target.id
                    for node in STUB.body if isinstance(node, (ast.Assign, ast.AnnAssign))}
    for public in romdx.__all__:
        assert (public, None) in stubbed, public
        value = getattr(romdx, public)
        if not inspect.isclass(value) or issubclass(value, Exception) or value is romdx.WriteResult:
            continue
        for member, attribute in vars(value).items():
            if member.startswith("_") and member not in ("__getitem__", "__setitem__", "__iter__"):
                continue
            assert (public, member) in stubbed, f"{public}.{member}"
    assert "LAYOUTS" in stub_globals


def test_help_reads_well():
    # Every public function, class, method and property has its own docstring.
    for public in romdx.__all__:
        value = getattr(romdx, public)
        assert value.__doc__ and len(value.__doc__.strip()) > 20, public
        if inspect.isclass(value) and not issubclass(value, Exception) and value is not romdx.WriteResult:
            for member, attribute in vars(value).items():
                if member.startswith("_") and member not in ("__getitem__", "__setitem__", "__iter__"):
                    continue
                doc = attribute.__doc__ or ""
                # A compiled method's docstring begins with its signature.
                text = doc.split("\n", 1)[1] if doc.startswith(member + "(") else doc
                assert len(text.strip()) > 10, f"{public}.{member}"
    assert "romdx.read" in romdx.__doc__
