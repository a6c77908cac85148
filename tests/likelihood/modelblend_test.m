% modelblend inside Octave, against the tracker's own lines that it stands
% in for: the model's blend in FILTERSTEP and COLOURMODEL of tracker/private
% (copied for the test to a folder of its own).

%!function folder = reference_functions()
%! folder = trackerprivate({'colourmodel'});
%!endfunction

%!function h = histogram(n, empty)
%! % A normalised histogram of n cells, the cells of EMPTY at 0.
%! h = rand(n, 1) .^ 4;
%! h(empty) = 0;
%! h = h / max(sum(h), realmin);
%!endfunction

%!test
%! % Every result to the bit, for backgrounds with empty cells, an empty
%! % background (every weight 1), empty targets, each end of the rate and
%! % the mix, and look-alikes as a number or per cell.
%! folder = reference_functions();
%! cleanup = onCleanup(@() rmpath(folder));
%! cases = {
%!   % n    rate   mix   lookalike  empty cells (target, ring, frame)
%!   512   0.02   0.5   0          {1:3:512, 2:5:512, 7:11:512}
%!   512   0.02   0.5   'cells'    {1:3:512, 2:5:512, 7:11:512}
%!   64    0      0.5   0.3        {[], 1:2:64, 1:64}
%!   64    1      1     0          {1:64, [], []}
%!   27    0.5    0     'cells'    {[], 1:27, 1:27}
%!   27    0.02   0.5   0          {1:27, 1:27, 1:27}
%!   1     0.1    0.5   0          {[], [], []}
%! };
%! for k = 1:size(cases, 1)
%!   [n, rate, mix, lookalike, empty] = cases{k, :};
%!   rand('state', k);
%!   target = histogram(n, empty{1});
%!   surround = histogram(n, empty{2});
%!   frame = histogram(n, empty{3});
%!   H = histogram(n, empty{1});
%!   ring = histogram(n, empty{2});
%!   if ischar(lookalike)
%!     lookalike = 2 * histogram(n, empty{3});
%!   end
%!   want = colourmodel((1 - rate) * target + rate * H, (1 - rate) * surround + rate * ring, frame, mix, lookalike);
%!   got = cell(1, 5);
%!   [got{:}] = modelblend(target, surround, H, ring, rate, frame, mix, lookalike);
%!   names = {'target', 'surround', 'weights', 'root', 'share'};
%!   for r = 1:5
%!     assert(isequaln(got{r}, want.(names{r})) && isequal(size(got{r}), [n 1]), ...
%!            sprintf('case %d, %s', k, names{r}));
%!   end
%! end

%!test
%! % Each refusal names its argument, with its identifier.
%! good = {ones(3, 1), ones(3, 1), ones(3, 1), ones(3, 1), 0.5, ones(3, 1), 0.5, 0};
%! rows = {
%!   1, ones(1, 3),    'targetShape',    'First input must be an n x 1 column'
%!   1, single(good{1}), 'targetType',   'First input must be a full real double array'
%!   2, ones(4, 1),    'surroundShape',  'Second input must be a column of the First input''s n values'
%!   3, ones(1, 3),    'histogramShape', 'Third input must be a column of the First input''s n values'
%!   4, ones(3, 2),    'ringShape',      'Fourth input must be a column of the First input''s n values'
%!   5, [0.5 0.5],     'rateShape',      'Fifth input must be a number'
%!   6, [],            'frameShape',     'Sixth input must be a column of the First input''s n values'
%!   7, int8(1),       'mixType',        'Seventh input must be a full real double array'
%!   8, ones(2, 1),    'lookalikeShape', 'Eighth input must be a number or a column of the First input''s n values'
%! };
%! for k = 1:size(rows, 1)
%!   args = good;
%!   args{rows{k, 1}} = rows{k, 2};
%!   [identifier, message] = refusal_identifier(@() modelblend(args{:}));
%!   assert(identifier, ['colourpf:modelblend:' rows{k, 3}]);
%!   % (Octave puts the module's name before a module's message.)
%!   assert(message, ['modelblend: ' rows{k, 4}]);
%! end
%!error id=colourpf:modelblend:inputCount modelblend(ones(3, 1), ones(3, 1), ones(3, 1), ones(3, 1), 0.5, ones(3, 1), 0.5)
