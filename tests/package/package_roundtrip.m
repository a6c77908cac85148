function ok = package_roundtrip(tarball)
% PACKAGE_ROUNDTRIP Installs the package TARBALL into a temporary prefix
% (never the user's own packages), loads it, calls each module, reads its
% help, runs runtracker and pkg test, uninstalls it and checks that nothing
% of it is left. True when every check held; the first failure is printed.
prefix = tempname();
mkdir(prefix);
share = fullfile(prefix, 'share');
arch = fullfile(prefix, 'lib');
pkg('prefix', share, arch);
pkg('local_list', fullfile(prefix, 'local_list'));
pkg('global_list', fullfile(prefix, 'global_list'));
here = pwd();
cd(prefix);  % pkg test writes its log into the current folder
ok = false;
try
  clock = tic;
  pkg('install', tarball);
  fprintf('pkg install took %.1f s\n', toc(clock));
  pkg('load', 'colourpf');
  check_modules(arch);
  check(strncmp(which('runtracker'), share, numel(share)), 'runtracker is not the package''s');
  text = evalc('runtracker('''', '''', fullfile(prefix, ''demo''));');
  check(~isempty(regexp(text, 'precision@20px +[01]\.\d{3}', 'once')), ['runtracker printed: ' text]);
  check(exist(fullfile(prefix, 'demo', 'contact_sheet.png'), 'file') == 2, 'runtracker wrote no contact sheet');
  text = evalc('pkg test colourpf');
  passed = sscanf(regexprep(text, '.*PASS\s+(\d+).*', '$1'), '%d');
  failed = sscanf(regexprep(text, '.*FAIL\s+(\d+).*', '$1'), '%d');
  check(isequal(failed, 0) && passed >= 5, ['pkg test printed: ' text]);
  fprintf('pkg test: %d passed, %d failed\n', passed, failed);
  pkg('uninstall', 'colourpf');
  check(isempty(pkg('list')), 'pkg list is not empty after the uninstall');
  [~, left] = system(sprintf('find ''%s'' ''%s'' -mindepth 1', share, arch));
  check(isempty(strtrim(left)), ['left behind: ' left]);
  ok = true;
catch err
  fprintf(2, 'package round trip: %s\n', err.message);
end
cd(here);
confirm_recursive_rmdir(false, 'local');
rmdir(prefix, 's');
end

function check_modules(arch)
% The modules answer; each listed module is the package's compiled
% one and has its help.
img = zeros(7, 7, 3);
img(5, 5, 1) = 255;
H = tintoval(img, [5; 5], [2; 1; 0]);
check(isequal(H([1 8]), [1.875; 1] / 2.875), 'tintoval gave other values');
check(isequal(lotdraw([0 1 0]), [2 2 2]), 'lotdraw gave other indices');
[m, P] = swarmstat([1 3], [1 1]);
check(isequal([m P], [4 10]), 'swarmstat gave other moments');
check(isequal(blockmean([1 3; 5 7], 2), 4), 'blockmean gave another mean');
check(isequal(regionmeans(255 * ones(3, 3, 3), 1:8, [2; 2], [1; 1; 0], [0 5; 0 0], [1 1; 1 -1]), [8; 8]), ...
      'regionmeans gave other means');
[S, w, f, offset, image] = swarmweigh(uint8(100 * ones(6, 8, 3)), [4; 3; 0; 0; 1; 1; 0], zeros(7, 1), ...
                                      [0 1 0.1 0.05 0.03 0.05 1 0.8], [1.5 1500 0.5 30 1 1], 1, [0; 0], 1, [1; 1]);
check(isequal({S, w, f, offset, size(image)}, {[4; 3; 0; 0; 1; 1; 0], 1, 1, [1; 0], [5 5 3]}), ...
      'swarmweigh gave other particles, weights or view');
[~, reach, contrast] = targetlook(100 * ones(9, 9, 3), [0.75 zeros(1, 7)], [5; 5], [1.5; 1.5; 0], ...
                                   [0 0.9; 0 0.9], [1 0; 0 0; 0 1], [0 128 256], 1.5, 2);
check(isequal([reach; contrast], [3; 3; 0.75]), 'targetlook gave another look');
[~, ~, weights] = modelblend([1; 0], [0.5; 0.25], [1; 0], [0.5; 0.25], 0, [0; 0], 0, 0);
check(isequal(weights, [0.5; 1]), 'modelblend gave other weights');
old = lotstate(2);
first = lotdraw(ones(1, 8));
lotstate(2);
check(isequal(lotdraw(ones(1, 8)), first), 'lotstate(2) did not repeat lotdraw''s draws');
lotstate(old);
for name = listed_modules()
  file = which(name{1});
  check(strncmp(file, arch, numel(arch)) && strcmp(file(end - 3:end), '.mex'), ...
        [name{1} ' is not the package''s module: ' file]);
  text = evalc(['help ' name{1}]);
  usage = upper(name{1});
  check(~isempty(strfind(text, [usage ' '])) && ~isempty(strfind(text, 'See also')), ...
        ['help ' name{1} ' printed: ' text]);
end
end

function names = listed_modules()
% The modules of the checkout's modules.txt (their entry lines).
root = fullfile(fileparts(mfilename('fullpath')), '..', '..');
lines = strsplit(fileread(fullfile(root, 'modules.txt')), char(10));
entries = regexp(lines, '^(\w+)\s+entry\s', 'tokens', 'once');
entries = entries(~cellfun(@isempty, entries));
names = cellfun(@(e) e{1}, entries, 'UniformOutput', false);
check(numel(names) >= 3, 'modules.txt lists fewer than three modules');
end

function check(condition, message)
if ~condition
  error('%s', message);
end
end
