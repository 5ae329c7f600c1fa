#!/usr/bin/env python3
"""tools/includegraph on small source trees made for each case: what it lets
pass and what fails it."""
import os, subprocess, sys, tempfile, unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools', 'includegraph')

CMAKE = '''quorv_folder_library(quorv_platform platform)
quorv_folder_library(quorv_core core)
quorv_folder_library(quorv_documents documents)
quorv_folder_library(quorv_model_employees model/employees)
quorv_folder_library(quorv_model_payroll model/payroll)
quorv_folder_library(quorv_model_routines model/routines)
quorv_folder_library(quorv_controls controls WIDGETS)
quorv_folder_library(quorv_core_ui core/ui WIDGETS)
quorv_folder_library(quorv_shell shell WIDGETS)
quorv_folder_library(quorv_employees employees WIDGETS)
quorv_folder_library(quorv_schedule schedule WIDGETS)
quorv_folder_library(quorv_routines routines WIDGETS)
'''

# A sound tree: each library on those below it (the model libraries too, one
# way: the assistants' records on their pay), and employees and schedule on
# each other through their public headers.
BASE = {
    'platform/msgbox.h': [],
    'core/globals.h': ['platform/msgbox.h'],
    'core/errorlog.h': [],
    'documents/html.h': ['core/globals.h'],
    'model/employees/assistantrecords.h': ['core/globals.h', 'documents/html.h'],
    'model/employees/assistantrecords.cpp': ['model/payroll/financial.h'],
    'model/payroll/financial.h': ['core/errorlog.h'],
    'model/routines/routinejournal.h': ['core/globals.h', 'model/payroll/financial.h'],
    'controls/qvdt3.h': ['platform/msgbox.h'],
    'controls/refusalmsg.h': [],
    'core/ui/validationmsg.h': ['controls/refusalmsg.h', 'core/globals.h'],
    'shell/frmmdimain.h': ['controls/qvdt3.h', 'core/ui/validationmsg.h'],
    'employees/employeeforms.h': ['shell/frmmdimain.h'],
    'employees/frmarchive.cpp': ['employees/employeeforms.h', 'schedule/scheduleforms.h'],
    'schedule/scheduleforms.h': [],
    'schedule/frmselector.h': ['shell/frmmdimain.h'],
    'schedule/frmselector.cpp': ['schedule/frmselector.h', 'employees/employeeforms.h'],
    'routines/frmgetroutine.cpp': ['schedule/scheduleforms.h', 'employees/employeeforms.h'],
}


def run(extra, *options):
    files = {name: list(includes) for name, includes in BASE.items()}
    for name, includes in extra.items():
        files.setdefault(name, []).extend(includes)
    with tempfile.TemporaryDirectory() as root:
        src = os.path.join(root, 'src')
        os.makedirs(src)
        with open(os.path.join(src, 'CMakeLists.txt'), 'w') as f:
            f.write(CMAKE)
        for name, includes in files.items():
            path = os.path.join(src, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, 'w') as f:
                f.write('#pragma once\n' + ''.join(f'#include "{i}"\n' for i in includes))
        done = subprocess.run([sys.executable, SCRIPT, '--root', root, *options], capture_output=True, text=True)
        return done.returncode, done.stdout


class IncludeGraph(unittest.TestCase):
    def test_a_sound_tree_passes_with_its_allowed_cycle(self):
        code, out = run({})
        self.assertEqual(code, 0, out)
        self.assertIn('model_employees -> core documents model_payroll\n', out)
        self.assertIn('cycle of 2 window libraries: employees schedule', out)
        self.assertNotIn('window-free libraries', out)

    def test_every_cycle_of_window_free_libraries_fails(self):
        cases = {
            'core and documents': ({'core/globals.cpp': ['documents/html.h']}, 'core documents'),
            'core on a model header': ({'core/globals.cpp': ['model/employees/assistantrecords.h']},
                                       'core documents model_employees model_payroll'),
            'core through the error log': ({'core/errorlog.cpp': ['model/payroll/financial.h']},
                                           'core model_payroll'),
            'two model libraries': ({'model/payroll/financial.h': ['model/employees/assistantrecords.h']},
                                    'model_employees model_payroll'),
            'a ring of three model libraries': ({'model/payroll/financial.cpp': ['model/routines/routinejournal.h'],
                                                 'model/routines/routinejournal.cpp': ['model/employees/assistantrecords.h']},
                                                'model_employees model_payroll model_routines'),
        }
        for label, (extra, cycle) in cases.items():
            with self.subTest(label):
                code, out = run(extra)
                self.assertEqual(code, 1, out)
                self.assertIn(f'window-free libraries: {cycle}\n', out)
                self.assertIn('window-free libraries may not include one another in a cycle', out)

    def test_a_quoted_include_is_found_as_the_compiler_finds_it(self):
        # The including file's folder first, then src/: a path from the folder
        # up or down reaches another library as surely as one from src/.
        cases = {
            'up and over': ({'core/globals.cpp': ['../documents/html.h']}, 'window-free libraries: core documents\n',
                            'core/globals.cpp -> documents/html.h'),
            'up two folders': ({'model/payroll/financial.cpp': ['../../model/employees/assistantrecords.h']},
                               'window-free libraries: model_employees model_payroll\n',
                               'model/payroll/financial.cpp -> model/employees/assistantrecords.h'),
            'down into a sub-folder': ({'core/globals.cpp': ['ui/validationmsg.h']}, 'mixed libraries: core core_ui\n',
                                       'core/globals.cpp -> core/ui/validationmsg.h'),
        }
        for label, (extra, cycle, include) in cases.items():
            with self.subTest(label):
                code, out = run(extra, '-v')
                self.assertEqual(code, 1, out)
                self.assertIn(cycle, out)
                self.assertIn(include, out)
        # The folder's own file comes before one of the same name under src/,
        # and a name found in neither (a generated header) is no include.
        code, out = run({'core/globals.cpp': ['errorlog.h', 'generated/templateinputs.h'],
                         'core/documents/html.h': [], 'core/ui.cpp': ['documents/html.h']})
        self.assertEqual(code, 0, out)
        self.assertIn('core -> platform\n', out)

    def test_every_cycle_among_window_libraries_fails(self):
        cases = {
            'two': ({'controls/qvdt3.cpp': ['core/ui/validationmsg.h']}, 'controls core_ui'),
            'three': ({'controls/qvdt3.cpp': ['shell/frmmdimain.h']}, 'controls core_ui shell'),
            'with window-free libraries': ({'core/globals.cpp': ['controls/qvdt3.h'],
                                            'controls/qvdt3.cpp': ['core/globals.h']}, 'controls core'),
            'modules through public headers': ({'schedule/frmselector.cpp': ['routines/routinesforms.h'],
                                                'routines/routinesforms.h': []}, 'employees routines schedule'),
        }
        for label, (extra, cycle) in cases.items():
            with self.subTest(label):
                code, out = run(extra)
                self.assertEqual(code, 1, out)
                self.assertIn(cycle, out)
                self.assertIn('may not include one another in a cycle', out)

    def test_an_include_around_a_public_header_fails(self):
        cases = {
            'inside the allowed cycle': {'employees/frmarchive.cpp': ['schedule/frmselector.h']},
            'outside any cycle': {'routines/frmgetroutine.cpp': ['schedule/frmselector.h']},
        }
        for label, extra in cases.items():
            with self.subTest(label):
                code, out = run(extra)
                self.assertEqual(code, 1, out)
                self.assertIn('around the public headers', out)
                self.assertIn('-> schedule/frmselector.h', out)


if __name__ == '__main__':
    unittest.main()
