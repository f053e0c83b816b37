-- Loaded into tolua++ with -L. The tool parses a declaration file; this script writes the C++ for what it found.
--
-- The stock output casts every object straight from void*, which is wrong for a base that does not lie at offset 0.
-- This glue leaves all conversions to the templates of platform/engine/script/LuaGlue.h.

-- Left to itself the tool ends with status 0 after an internal error, and the build would use half a file.
local reportError = tolua_error
function tolua_error(message, file)
    reportError(message, file)
    os.exit(1)
end

-- `arg`, because the tool's loader rewrites every occurrence of three dots before a parenthesis.
local function emit(pattern, ...)
    write(string.format(pattern, unpack(arg)), "\n")
end

local function is(feature, class)
    return getmetatable(feature) == class
end

local function hasModifier(feature, word)
    return string.find(" " .. feature.mod .. " ", " " .. word .. " ", 1, true) ~= nil
end

-- Reading ------------------------------------------------------------------------------------------------------------

function preparse_hook(package)
    for _, word in ipairs({ "override", "final", "explicit", "constexpr", "noexcept" }) do
        package.code = string.gsub(package.code, "%f[%w_]" .. word .. "%f[^%w_]", "")
    end
end

-- The tool would turn a default that is an object or a reference into overloads; here every default is an expression.
function param_object()
    return false
end

-- `enum class Name { ... };` becomes a table of that name.
function parser_hook(code)
    local _, last, name, body = string.find(code, "^%s*enum%s+class%s+([%w_]+)[^{;]*(%b{})%s*;")
    if last then
        Enumerate(name, body, "").scoped = true
        return string.sub(code, last + 1)
    end
end

local function typeOf(declaration)
    local words = " " .. declaration.mod .. " "
    for _, word in ipairs({ "static", "tolua_outside", "tolua_readonly", "tolua_property__default" }) do
        words = string.gsub(words, " " .. word .. " ", " ")
    end
    local pointer = declaration.ptr == "*" and "*" or ""
    return (string.gsub(words .. declaration.type .. pointer, "^%s+", ""))
end

-- A number, flag or text that the function changes through a reference or pointer goes back as a further result.
local function isOutput(parameter)
    local isPlain = parameter.type == "std::string" or string.find(parameter.type, "^u?int%d+_t$")
    local changeable = not string.find(parameter.type, "^const ")
    return changeable and (parameter.ret ~= "" or (parameter.ptr == "&" and isPlain))
end

local function classOf(feature)
    return is(feature.parent, classClass) and feature.parent.type
end

-- Scripts see `engine` and the namespaces inside it as tables. The contents of all other namespaces are globals.
local function isTable(scope)
    if is(scope, classNamespace) then
        return scope.name == "engine" or isTable(scope.parent)
    end
    return not is(scope, classPackage)
end

local function scriptPath(feature)
    local name = feature.lname or feature.name
    return isTable(feature.parent) and scriptPath(feature.parent) .. "." .. name or name
end

-- Writing ------------------------------------------------------------------------------------------------------------

local classes = {} -- the statements that declare classes while the library loads
local opening = {} -- the statements that fill a Lua state
local namespace = ""
local functionCount = 0

local function onOpening(pattern, ...)
    table.insert(opening, string.format(pattern, unpack(arg)))
end

-- Glue stands in the namespace of what it binds, so that a declaration's names mean what they do in the header.
local function beginFunction(name)
    functionCount = functionCount + 1
    name = string.format("glue%d_%s", functionCount, name)
    emit("\nstatic int %s([[maybe_unused]] lua_State* state) {", name)
    return namespace .. "::" .. name
end

local function readParameters(f, checks)
    local statements, arguments, outputs = {}, {}, {}
    local required = #checks
    for position, parameter in ipairs(f.args) do
        local name, type = "argument" .. position, typeOf(parameter)
        if parameter.type == "lua_State*" then
            table.insert(arguments, "state")
        elseif parameter.type ~= "void" then
            table.insert(checks, "engine::lua::kParameter<" .. type .. ">")
            local value = string.format("engine::lua::get<%s>(state, %d)", type, #checks)
            if parameter.def ~= "" then
                value = string.format("engine::lua::optional<%s>(state, %d, %s)", type, #checks, parameter.def)
            else
                required = #checks
            end
            table.insert(statements, string.format("    auto&& %s = %s;\n", name, value))
            if isOutput(parameter) then
                table.insert(arguments, parameter.ret == "*" and "&" .. name or name)
                table.insert(outputs, name)
            else
                table.insert(arguments, string.format("static_cast<decltype(%s)>(%s)", name, name))
            end
        end
    end
    return table.concat(statements), arguments, outputs, required
end

local function callOf(f, class, hasSelf, arguments)
    local target = f.name
    if f.name == "new" then
        target = "new " .. class
    elseif hasModifier(f, "tolua_outside") then
        if hasSelf then
            table.insert(arguments, 1, "&self")
        end
    elseif class then
        target = (hasSelf and "self." or class .. "::") .. f.name
    end
    return target .. "(" .. table.concat(arguments, ", ") .. ")"
end

-- Overloads form a chain: each takes the calls that match it exactly and passes the others to the one declared before.
local function writeOverload(f, previous, collected)
    local class = classOf(f)
    local hasSelf = class and f.name ~= "new" and not hasModifier(f, "static")
    local checks = {}
    if class then
        checks[1] = hasSelf and "engine::lua::kParameter<" .. class .. ">" or "engine::lua::kClassTable"
    end
    local statements, arguments, outputs, required = readParameters(f, checks)
    local signature = string.format("%d, {%s}", required, table.concat(checks, ", "))
    local call = callOf(f, class, hasSelf, arguments)

    local name = beginFunction(f.lname)
    if previous then
        emit("    if (!engine::lua::matches(state, %s)) return %s(state);", signature, previous)
    else
        emit('    engine::lua::check(state, "%s", %s);', f.lname, signature)
    end
    if hasSelf then
        emit("    auto& self = engine::lua::get<%s>(state, 1);", class)
    end
    write(statements)
    if f.name == "new" then
        emit("    return engine::lua::pushNew(state, %s, %s);\n}", call, tostring(collected))
        return name
    end
    local hasResult = f.type ~= "void"
    if hasResult then
        emit("    engine::lua::pushResult<%s>(state, %s);", typeOf(f), call)
    else
        emit("    static_cast<void>(%s);", call)
    end
    for _, output in ipairs(outputs) do
        emit("    engine::lua::push(state, %s);", output)
    end
    emit("    return %d;\n}", #outputs + (hasResult and 1 or 0))
    return name
end

local function writeFunction(f, overloads)
    local function bind(lname, collected)
        overloads[lname] = writeOverload(f, overloads[lname], collected)
        onOpening('tolua_function(state, "%s", %s);', lname, overloads[lname])
    end
    if f.name == "delete" then
        onOpening('tolua_function(state, "delete", engine::lua::deleteSelf<%s>);', classOf(f))
    elseif f.name == "new" then
        bind("new", false)
        bind("new_local", true)
        onOpening('tolua_function(state, ".call", %s);', overloads.new_local)
    elseif not classOf(f) and f.type == "int" and f.args.n == 1 and f.args[1].type == "lua_State*" then
        onOpening('tolua_function(state, "%s", %s);', f.lname, f.name)
    else
        bind(f.lname)
    end
end

local function writeField(field)
    local class, type = classOf(field), typeOf(field)
    if not class then
        onOpening('engine::lua::push(state, %s);\n    lua_setfield(state, -2, "%s");', field.name, field.lname)
        return
    end
    local isStatic = hasModifier(field, "static")
    local owner = isStatic and class .. "::" or "engine::lua::get<" .. class .. ">(state, 1)."
    local place = owner .. string.gsub(field.name, "%[.*", "")
    local function writeGetter(value)
        local get = beginFunction(field.lname)
        emit("    engine::lua::pushResult<%s>(state, %s);\n    return 1;\n}", type, value)
        return get
    end
    local function writeAccessors(value, readOnly)
        local get = writeGetter(value)
        local set = beginFunction(field.lname)
        emit('    return engine::lua::assign(state, "%s", %s(%s));\n}', field.lname, readOnly and "std::as_const" or "", value)
        return get, set
    end

    local readOnly = hasModifier(field, "tolua_readonly")
    local get, set
    if is(field, classArray) then
        get, set = writeAccessors(string.format("%s[engine::lua::checkIndex(state, std::size(%s))]", place, place), readOnly)
        local view = beginFunction(field.lname)
        emit("    engine::lua::pushArray(state, %s, %s);\n    return 1;\n}", get, set)
        get, set = view, "nullptr"
    elseif hasModifier(field, "tolua_property__default") then
        get, set = writeGetter(place .. "()"), "nullptr"
    else
        get, set = writeAccessors(place, readOnly)
    end
    onOpening('tolua_variable(state, "%s", %s, %s);', field.lname, get, set)
end

local function writeEnum(enum)
    local class = classOf(enum)
    local scope = (class or namespace) .. "::"
    if enum.scoped then
        scope = scope .. enum.name .. "::"
        onOpening('engine::lua::beginTable(state, "%s");', enum.name)
    end
    for position, name in ipairs(enum) do
        onOpening('tolua_constant(state, "%s", static_cast<lua_Number>(%s%s));', enum.lnames[position], scope, name)
    end
    if enum.scoped then
        onOpening("tolua_endmodule(state);")
    end
end

local writeMembers

local function writeClass(class)
    local types = { class.type, class.btype ~= "" and class.btype or nil }
    for _, base in ipairs(class.extra_bases or {}) do
        table.insert(types, base)
    end
    functionCount = functionCount + 1
    emit("\nstatic void declare%d() {", functionCount)
    emit('    engine::lua::declareClass<%s>("%s");\n}', table.concat(types, ", "), scriptPath(class))
    table.insert(classes, string.format("%s::declare%d();", namespace, functionCount))

    onOpening('engine::lua::beginClass(state, "%s", engine::lua::classOf<%s>());', class.lname, class.type)
    if class._new and not class._delete then
        onOpening('tolua_function(state, "delete", engine::lua::deleteSelf<%s>);', class.type)
    end
    writeMembers(class)
    onOpening("tolua_endmodule(state);")
end

-- A `module` is a table for the scripts and nothing to C++; a `namespace` is usually the reverse.
local function writeScope(scope)
    local isNamespace = is(scope, classNamespace)
    local outer = namespace
    if isNamespace then
        namespace = outer .. "::" .. scope.name
        emit("\nnamespace %s {", scope.name)
    end
    if isTable(scope) then
        onOpening('engine::lua::beginTable(state, "%s");', scope.name)
    end
    writeMembers(scope)
    if isTable(scope) then
        onOpening("tolua_endmodule(state);")
    end
    if isNamespace then
        namespace = outer
        emit("\n}")
    end
end

local function writeEmbeddedScript(code)
    onOpening('engine::LuaEngine::of(state).executeString(R"script(%s)script");', code.text)
end

local writers = {
    [classArray] = writeField,
    [classClass] = writeClass,
    [classCode] = writeEmbeddedScript,
    [classEnumerate] = writeEnum,
    [classFunction] = writeFunction,
    [classModule] = writeScope,
    [classNamespace] = writeScope,
    [classVariable] = writeField,
    [classVerbatim] = function() end,
}

function writeMembers(container)
    local overloads = {}
    for _, member in ipairs(container) do
        local writer = writers[getmetatable(member)] or error("#cannot bind '" .. tostring(member.name) .. "'")
        if not string.find(member.mod or "", "tolua_inherits") then
            writer(member, overloads)
        end
    end
end

function classPackage:preamble()
    emit("// Generated from %s.pkg; do not edit.", self.name)
    emit('#include "platform/engine/script/LuaGlue.h"')
    for _, member in ipairs(self) do
        member:preamble()
    end
end

function classPackage:supcode()
    writeMembers(self)
end

function classPackage:register()
    emit("\nstatic void declareClasses() {\n    %s\n}", table.concat(classes, "\n    "))
    emit("\nstatic void openPackage([[maybe_unused]] lua_State* state) {\n    %s\n}", table.concat(opening, "\n    "))
    emit('\nstatic const engine::lua::Package package("%s", "%s", declareClasses, openPackage);', _extra_parameters.folder, self.name)
end
