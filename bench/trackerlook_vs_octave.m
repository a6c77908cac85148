function trackerlook_vs_octave(build)
%TRACKERLOOK_VS_OCTAVE Time targetlook and modelblend against the tracker's own lines.
%   TRACKERLOOK_VS_OCTAVE(BUILD) times targetlook and modelblend, from
%   BUILD/mex, against the Octave functions of the tracker they stand in
%   for (ELLIPSEHISTOGRAM, TARGETBOX and RINGHISTOGRAM; the blend of
%   FILTERSTEP's model update and COLOURMODEL), at the tracker's sizes: a
%   reduced view of 120 x 120 pixels, an estimate whose ellipse covers
%   some 1500 of them, B = 8 and the estimate's 164 points. It prints the
%   median time of seven batches of each, their ratio and whether the two
%   give the same bits.

  here = fileparts(mfilename('fullpath'));
  addpath(fullfile(build, 'mex'));
  addpath(fullfile(here, '..', 'tracker'));  % colourbins
  % The tracker's private functions, callable from here.
  folder = tempname();
  mkdir(folder);
  cleanup = onCleanup(@() rmdir(folder, 's'));
  for name = {'ellipsehistogram', 'targetbox', 'ringhistogram', 'regionpoints', 'colourmodel'}
    copyfile(fullfile(here, '..', 'tracker', 'private', [name{1} '.m']), folder);
  end
  addpath(folder);
  rand('state', 1);
  image = round(255 * rand(120, 120, 3));
  edges = colourbins(8);
  share = rand(512, 1);
  centre = [60.3; 59.6];
  shape = [16; 30; 0.2];
  surround = sqrt(2);
  points = regionpoints(surround);
  h = @() rand(512, 1) / 256;
  [target, ring_model, histogram, ring, frame] = deal(h(), h(), h(), h(), h());
  calls = 200;
  [ours, theirs] = deal(zeros(2, 7));
  for batch = 1:7
    tic;
    for c = 1:calls
      [H, reach, contrast, inside, fill, upright, R] = targetlook(image, share, centre, shape, points.estimate, ...
                                                                 points.means, edges, surround, 2);
    end
    ours(1, batch) = toc / calls;
    tic;
    for c = 1:calls
      H2 = ellipsehistogram(image, centre, shape, edges);
      [reach2, contrast2, inside2, fill2, upright2] = targetbox(image, share, centre, shape, points, 2);
      R2 = ringhistogram(image, centre, upright2, surround, edges);
    end
    theirs(1, batch) = toc / calls;
    tic;
    for c = 1:calls
      [t, s, w, r, q] = modelblend(target, ring_model, histogram, ring, 0.02, frame, 0.5, 0);
    end
    ours(2, batch) = toc / calls;
    tic;
    for c = 1:calls
      model = colourmodel(0.98 * target + 0.02 * histogram, 0.98 * ring_model + 0.02 * ring, frame, 0.5, 0);
    end
    theirs(2, batch) = toc / calls;
  end
  same = {isequal({H, reach, contrast, inside, fill, upright, R}, {H2, reach2, contrast2, inside2, fill2, upright2, R2}), ...
          isequal({t, s, w, r, q}, {model.target, model.surround, model.weights, model.root, model.share})};
  names = {'targetlook', 'modelblend'};
  fprintf('%-11s %10s %10s %7s %5s\n', 'module', 'module us', 'Octave us', 'ratio', 'same');
  for k = 1:2
    fprintf('%-11s %10.1f %10.1f %7.1f %5s\n', names{k}, 1e6 * median(ours(k, :)), 1e6 * median(theirs(k, :)), ...
            median(theirs(k, :)) / median(ours(k, :)), mat2str(same{k}));
  end
  rmpath(folder);
end
